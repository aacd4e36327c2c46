#include "writer.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "sys.h"

namespace dv {
namespace {

std::string slurp(const char* name) {
  std::ifstream f(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Writes through a Writer into a real file and returns the file's bytes.
// The file is named after the test: the tests may run side by side in the
// same folder.
template <class Fill>
std::string written(bool crlf, Fill fill) {
  const ::testing::TestInfo* test =
      ::testing::UnitTest::GetInstance()->current_test_info();
  std::string file = std::string("writer_test.") + test->name() + ".out";
  const char* name = file.c_str();
  int fd = sys::create(name);
  EXPECT_GE(fd, 0);
  {
    Writer w(fd, crlf);
    fill(w);
    EXPECT_TRUE(w.flush());
  }
  EXPECT_TRUE(sys::close(fd));
  std::string bytes = slurp(name);
  std::remove(name);
  return bytes;
}

// What the C library's printf makes of one format and its values, with
// each "\n" widened to CR LF when crlf is set: what the writer must write.
#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
std::string
printf_like(bool crlf, const char* fmt, ...) {
  char line[512];
  std::va_list values;
  va_start(values, fmt);
  int n = std::vsnprintf(line, sizeof line, fmt, values);
  va_end(values);
  EXPECT_GE(n, 0);
  std::string out;
  for (int i = 0; i < n; ++i) {
    if (line[i] == '\n' && crlf) out += '\r';
    out += line[i];
  }
  return out;
}

// The edges of every digit count from 1 to 10 (0, 9, 10, 99, 100, ...,
// 999999999, 1000000000, 4294967295), the 16- and 32-bit edges, and the
// negation of each, which as a signed value is a negative number of each
// digit count (-1, -9, -10, ..., -2147483648).
std::vector<std::uint32_t> digit_count_edges() {
  std::vector<std::uint32_t> out;
  std::uint64_t ten = 1;
  for (int digits = 1; digits <= 10; ++digits) {
    out.push_back(digits == 1 ? 0u : static_cast<std::uint32_t>(ten));
    out.push_back(static_cast<std::uint32_t>(ten + ten / 2));
    ten *= 10;
    out.push_back(static_cast<std::uint32_t>(ten - 1 > 0xFFFFFFFFu ? 0xFFFFFFFFu
                                                                   : ten - 1));
  }
  const std::uint32_t more[] = {65535u, 65536u, 2147483647u, 2147483648u};
  out.insert(out.end(), std::begin(more), std::end(more));
  std::size_t n = out.size();
  for (std::size_t i = 0; i < n; ++i) out.push_back(0u - out[i]);
  return out;
}

// Formats known when the tests are compiled, one per conversion, as the
// programs declare their batch lines.
constexpr Format kU("%u\n");
constexpr Format kHU("%hu\n");
constexpr Format kD("%d\n");
constexpr Format kI("%i\n");

TEST(Writer, EveryDigitCountOfEveryConversion) {
  const std::vector<std::uint32_t> values = digit_count_edges();
  struct Form {
    const char* name;
    void (*write)(Writer&, std::uint32_t);
    std::string (*expect)(std::uint32_t);
  };
  const Form forms[] = {
      {"put_u",
       [](Writer& w, std::uint32_t v) {
         w.put_u(v);
         w.put('\n');
       },
       [](std::uint32_t v) { return printf_like(true, "%u\n", v); }},
      {"put_d",
       [](Writer& w, std::uint32_t v) {
         w.put_d(static_cast<std::int32_t>(v));
         w.put('\n');
       },
       [](std::uint32_t v) {
         return printf_like(true, "%d\n", static_cast<std::int32_t>(v));
       }},
      {"format %u", [](Writer& w, std::uint32_t v) { w.format("%u\n", v); },
       [](std::uint32_t v) { return printf_like(true, "%u\n", v); }},
      {"format %hu", [](Writer& w, std::uint32_t v) { w.format("%hu\n", v); },
       [](std::uint32_t v) {
         return printf_like(true, "%hu\n", static_cast<unsigned short>(v));
       }},
      {"format %d", [](Writer& w, std::uint32_t v) { w.format("%d\n", v); },
       [](std::uint32_t v) {
         return printf_like(true, "%d\n", static_cast<std::int32_t>(v));
       }},
      {"format %i", [](Writer& w, std::uint32_t v) { w.format("%i\n", v); },
       [](std::uint32_t v) {
         return printf_like(true, "%i\n", static_cast<std::int32_t>(v));
       }},
      {"format<%u>", [](Writer& w, std::uint32_t v) { w.format<kU>(v); },
       [](std::uint32_t v) { return printf_like(true, "%u\n", v); }},
      {"format<%hu>", [](Writer& w, std::uint32_t v) { w.format<kHU>(v); },
       [](std::uint32_t v) {
         return printf_like(true, "%hu\n", static_cast<unsigned short>(v));
       }},
      {"format<%d>", [](Writer& w, std::uint32_t v) { w.format<kD>(v); },
       [](std::uint32_t v) {
         return printf_like(true, "%d\n", static_cast<std::int32_t>(v));
       }},
      {"format<%i>", [](Writer& w, std::uint32_t v) { w.format<kI>(v); },
       [](std::uint32_t v) {
         return printf_like(true, "%i\n", static_cast<std::int32_t>(v));
       }},
  };
  for (const Form& form : forms) {
    std::string want;
    for (std::uint32_t v : values) want += form.expect(v);
    std::string got = written(true, [&](Writer& w) {
      for (std::uint32_t v : values) form.write(w, v);
    });
    EXPECT_EQ(got, want) << form.name;
  }
}

// Shapes of the programs' batch lines: a line end first, last, followed by
// a space, none at all; doubled spaces; "%%".
constexpr char kLeadingLineEndText[] = "\nDivision %d: %i / %i = %d reste %i";
constexpr char kSpaceAfterLineEndText[] =
    "Division %d : %u / %u  = %u  reste %u \n ";
constexpr char kPromptText[] = "Division %d: Entrez le dividende : ";
constexpr char kPercentText[] = "%u%% of %hu\n\n";
constexpr char kTextOnlyText[] = "Les resultats\n";
constexpr Format kLeadingLineEnd(kLeadingLineEndText);
constexpr Format kSpaceAfterLineEnd(kSpaceAfterLineEndText);
constexpr Format kPrompt(kPromptText);
constexpr Format kPercent(kPercentText);
constexpr Format kTextOnly(kTextOnlyText);

TEST(Writer, FormatsKnownWhenCompiledWriteWhatPrintfWrites) {
  for (bool crlf : {true, false}) {
    std::string got = written(crlf, [](Writer& w) {
      w.format<kLeadingLineEnd>(0, 65535, 3, 21845, 0);
      w.format<kLeadingLineEnd>(4294967295u, 7, 100, 14, 2);
      w.format<kSpaceAfterLineEnd>(2147483647, 100, 7, 14, 2);
      w.format<kPrompt>(-12);
      w.format<kPercent>(50, 70000);
      w.format<kTextOnly>();
    });
    std::string want =
        printf_like(crlf, "\nDivision %d: %i / %i = %d reste %i", 0, 65535, 3,
                    21845, 0) +
        printf_like(crlf, "\nDivision %d: %i / %i = %d reste %i", -1, 7, 100,
                    14, 2) +
        printf_like(crlf, "Division %d : %u / %u  = %u  reste %u \n ",
                    2147483647, 100u, 7u, 14u, 2u) +
        printf_like(crlf, "Division %d: Entrez le dividende : ", -12) +
        printf_like(crlf, "%u%% of %hu\n\n", 50u,
                    static_cast<unsigned short>(70000 & 0xFFFF)) +
        printf_like(crlf, "Les resultats\n");
    EXPECT_EQ(got, want) << "crlf " << crlf;
    // The same formats read at run time write the same bytes.
    std::string at_run_time = written(crlf, [](Writer& w) {
      w.format(kLeadingLineEndText, 0, 65535, 3, 21845, 0);
      w.format(kLeadingLineEndText, 4294967295u, 7, 100, 14, 2);
      w.format(kSpaceAfterLineEndText, 2147483647, 100, 7, 14, 2);
      w.format(kPromptText, -12);
      w.format(kPercentText, 50, 70000);
      w.format(kTextOnlyText);
    });
    EXPECT_EQ(at_run_time, want) << "crlf " << crlf;
  }
}

// How a format is taken apart: what the compiled writer relies on for the
// room it makes and for the values it takes.
TEST(Format, PiecesValuesAndTheMostALineCanBe) {
  struct Case {
    const char* text;
    std::size_t pieces, values;
    bool stops;
    std::size_t most;  // checked when the format has no rest
    bool rest;
  };
  const Case cases[] = {
      {"", 0, 0, false, 0, false},
      {"text only", 1, 0, false, 9, false},
      {"\n", 1, 0, false, 2, false},
      {"Division %d : %u\n", 3, 2, false, 9 + 11 + 3 + 10 + 2, false},
      {"%hu%%%i", 3, 2, false, 5 + 1 + 11, false},
      {"a %x b", 1, 0, true, 2, false},
      {"a %h", 1, 0, true, 2, false},
      {"%u %u %u %u %u %u %u %u", 8, 8, false, 8 * 10 + 7, false},
      {"%u %u %u %u %u %u %u %u %u", 8, 8, false, 0, true},
  };
  for (const Case& c : cases) {
    Format f{std::string_view(c.text)};
    EXPECT_EQ(f.size(), c.pieces) << c.text;
    EXPECT_EQ(f.values(), c.values) << c.text;
    EXPECT_EQ(f.stops(), c.stops) << c.text;
    EXPECT_EQ(!f.rest().empty(), c.rest) << c.text;
    if (!c.rest) {
      EXPECT_EQ(f.most(), c.most) << c.text;
    }
  }
}

TEST(Writer, ALongFormatReadAtRunTime) {
  // Twenty values and a line end every fifth, then one value short: the
  // writer stops at the conversion that has none.
  std::string fmt;
  std::vector<std::uint32_t> v;
  for (std::uint32_t i = 0; i < 20; ++i) {
    fmt += i % 5 == 4 ? "%u\n" : "%u, ";
    v.push_back(i * 1001u);
  }
  std::string got = written(true, [&](Writer& w) {
    w.format(fmt, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9],
             v[10], v[11], v[12], v[13], v[14], v[15], v[16], v[17], v[18],
             v[19]);
    // One value short: the writer stops at the conversion that has none.
    w.format(fmt, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9],
             v[10], v[11], v[12], v[13], v[14], v[15], v[16], v[17], v[18]);
  });
  std::string whole;
  for (std::uint32_t i = 0; i < 20; ++i)
    whole += std::to_string(v[i]) + (i % 5 == 4 ? "\r\n" : ", ");
  std::string short_by_one = whole.substr(0, whole.rfind(", ") + 2);
  EXPECT_EQ(got, whole + short_by_one);
}

TEST(Writer, FormatStopsAtWhatItCannotWrite) {
  std::string got = written(false, [](Writer& w) {
    w.format("a %u b %x c\n", 1u, 2u);  // a conversion the programs never use
    w.format("|d %u e %u f\n", 3u);     // no value for the second one
    w.format("|g %h", 4u);              // a conversion cut short
    w.format("|h %");
  });
  EXPECT_EQ(got, "a 1 b |d 3 e |g |h ");
}

TEST(Writer, ReportLineEndsAreCrLfAndNeverCrCrLf) {
  std::string got = written(true, [](Writer& w) {
    w.put("\nDivision ");
    w.put_u(0);
    w.put(": a\nb\n");
    w.put('\n');
    w.put("c \n ");
  });
  EXPECT_EQ(got, "\r\nDivision 0: a\r\nb\r\n\r\nc \r\n ");
}

TEST(Writer, ConsoleTextIsPassedAsItIs) {
  EXPECT_EQ(written(false, [](Writer& w) { w.put("a\nb\r\n"); }), "a\nb\r\n");
}

TEST(Writer, Numbers) {
  std::string got = written(false, [](Writer& w) {
    w.put_u(0);
    w.put(' ');
    w.put_u(4294967295u);
    w.put(' ');
    w.put_d(-1);
    w.put(' ');
    w.put_d(std::numeric_limits<std::int32_t>::min());
    w.put(' ');
    w.put_d(2147483647);
    w.put(' ');
    w.put_u(65535);
  });
  EXPECT_EQ(got, "0 4294967295 -1 -2147483648 2147483647 65535");
}

TEST(Writer, FormatsLikePrintf) {
  std::string got = written(true, [](Writer& w) {
    w.format("Division %d : %u / %u  = %u  reste %u \n ", 1, 100u, 7u, 14u, 2u);
    w.format("%hu / %hu = %hu, reste = %hu\n", 70000u, 7u, 637u, 5u);
    w.format("%d %i %u%%\n", -1, static_cast<std::uint32_t>(-2), -1);
    w.format("no values\n");
  });
  EXPECT_EQ(got,
            "Division 1 : 100 / 7  = 14  reste 2 \r\n "
            "4464 / 7 = 637, reste = 5\r\n"
            "-1 -2 4294967295%\r\n"
            "no values\r\n");
}

TEST(Writer, MoreThanOneBufferArrivesWhole) {
  std::string want;
  std::string got = written(true, [&](Writer& w) {
    for (std::uint32_t i = 0; i < 50000; ++i) {
      w.put("Division ");
      w.put_u(i);
      w.put('\n');
      want += "Division " + std::to_string(i) + "\r\n";
    }
  });
  EXPECT_EQ(got.size(), want.size());
  EXPECT_TRUE(got == want);
}

TEST(Writer, NumbersAndLineEndsStraddlingTheBufferEdgeArriveWhole) {
  // Put the buffer's edge inside the number, inside the CR LF pair and
  // inside a formatted line, at every offset.
  for (std::size_t lead = Writer::kSize - 24; lead <= Writer::kSize + 1;
       ++lead) {
    std::string head(lead, 'x');
    std::string got = written(true, [&](Writer& w) {
      w.put(head);
      w.put_u(4294967295u);
      w.put("\n");
      w.format("%u reste %d\n", 65535u, -7);
    });
    EXPECT_TRUE(got == head + "4294967295\r\n65535 reste -7\r\n")
        << "lead " << lead;
  }
}

TEST(Writer, FormatsStraddlingTheBufferEdgeArriveWhole) {
  // Before a line known when compiled, the writer makes room for the most
  // it can be; at run time, for the most each piece can be.  With every
  // value at its widest, the edge falls before the line, inside it or after
  // it, at every offset, and the buffer never holds more than its size.
  const std::string line = printf_like(
      true, "Division %d : %u / %u  = %u  reste %u \n ", -2147483647 - 1,
      4294967295u, 4294967295u, 4294967295u, 4294967295u);
  const std::uint32_t widest[] = {0x80000000u, 4294967295u, 4294967295u,
                                  4294967295u, 4294967295u};
  for (bool known : {true, false}) {
    for (std::size_t lead = Writer::kSize - 2 * kSpaceAfterLineEnd.most();
         lead <= Writer::kSize + 1; ++lead) {
      std::string head(lead, 'x');
      std::string got = written(true, [&](Writer& w) {
        w.put(head);
        for (int i = 0; i < 2; ++i) {
          if (known) {
            w.format<kSpaceAfterLineEnd>(widest[0], widest[1], widest[2],
                                         widest[3], widest[4]);
          } else {
            w.format(kSpaceAfterLineEndText, widest[0], widest[1], widest[2],
                     widest[3], widest[4]);
          }
          EXPECT_LE(w.pending().size(), Writer::kSize) << "lead " << lead;
        }
      });
      EXPECT_TRUE(got == head + line + line)
          << (known ? "known " : "run time ") << "lead " << lead;
    }
  }
}

TEST(Writer, AFormatLongerThanTheBufferArrivesWhole) {
  std::string text(Writer::kSize + 5000, 'y');
  std::string fmt = "%u " + text + "\n" + text + " %d\n";
  std::string got = written(true, [&](Writer& w) {
    w.put("head ");
    w.format(fmt, 4294967295u, -5);
  });
  EXPECT_TRUE(got == "head 4294967295 " + text + "\r\n" + text + " -5\r\n");
}

#ifndef _WIN32
TEST(Writer, AFullDiskIsReportedNotSwallowed) {
  int fd = sys::create("/dev/full");
  ASSERT_GE(fd, 0);
  Writer w(fd, true);
  w.put("Division 1: 100/7 = 14 reste 2\n");
  EXPECT_FALSE(w.flush());
  EXPECT_TRUE(w.failed());
  EXPECT_NE(w.error(), 0);
  // The failure sticks: later flushes do not pretend all is well.
  w.put("more\n");
  EXPECT_FALSE(w.flush());
  sys::close(fd);
}
#endif

}  // namespace
}  // namespace dv
