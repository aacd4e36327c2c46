#include "input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/fd_source.h"

namespace dv {
namespace {

const char* name(Got g) {
  switch (g) {
    case Got::Number:
      return "Number";
    case Got::NoNumber:
      return "NoNumber";
    case Got::TooLarge:
      return "TooLarge";
    case Got::End:
      return "End";
  }
  return "?";
}

// Reads one number and reports what it found and the target's value.
struct One {
  Got got;
  std::uint32_t value;
};

One read_one(Conv conv, const std::string& text) {
  dvtest::FdSource src(text);
  Input in(src.fd());
  std::uint32_t v = 0xDEADBEEF;
  Got g = in.number(conv, v);
  return {g, v};
}

struct NumberCase {
  Conv conv;
  const char* text;
  Got got;
  std::uint32_t value;  // checked only for Number
};

const NumberCase kNumbers[] = {
    // %u: sign, white space and line ends before the number.
    {Conv::U, "0", Got::Number, 0},
    {Conv::U, "  \t\r\n 42\n", Got::Number, 42},
    {Conv::U, "+7", Got::Number, 7},
    {Conv::U, "-1", Got::Number, 4294967295u},
    {Conv::U, "-4294967295", Got::Number, 1},
    {Conv::U, "4294967295", Got::Number, 4294967295u},
    {Conv::U, "4294967296", Got::TooLarge, 0},
    {Conv::U, "-4294967296", Got::TooLarge, 0},
    {Conv::U, "99999999999999999999999", Got::TooLarge, 0},
    // Too large however many digits: never a value wrapped at some width.
    {Conv::U, "68719476736", Got::TooLarge, 0},           // 2^36
    {Conv::U, "18446744073709551616", Got::TooLarge, 0},  // 2^64
    {Conv::I, "0x10000000000000000", Got::TooLarge, 0},   // 2^64
    {Conv::U, "0x10", Got::Number, 0},  // decimal only: "x" stays
    {Conv::U, "010", Got::Number, 10},
    {Conv::U, "12abc", Got::Number, 12},
    {Conv::U, "abc", Got::NoNumber, 0},
    {Conv::U, "-", Got::End, 0},
    {Conv::U, "-\n", Got::NoNumber, 0},
    {Conv::U, "+ 5", Got::NoNumber, 0},
    {Conv::U, "", Got::End, 0},
    {Conv::U, " \n\t ", Got::End, 0},
    // %d: 32-bit signed, same text as %u.
    {Conv::D, "-5", Got::Number, static_cast<std::uint32_t>(-5)},
    {Conv::D, "2147483647", Got::Number, 2147483647u},
    {Conv::D, "4294967295", Got::Number, 0xFFFFFFFFu},  // -1
    {Conv::D, "-2147483648", Got::Number, 0x80000000u},
    {Conv::D, "0x1F", Got::Number, 0},
    {Conv::D, "x", Got::NoNumber, 0},
    // %i: base from the prefix.
    {Conv::I, "0x10", Got::Number, 16},
    {Conv::I, "0X1f", Got::Number, 31},
    {Conv::I, "-0x1", Got::Number, 4294967295u},
    {Conv::I, "+0xffffffff", Got::Number, 4294967295u},
    {Conv::I, "0x100000000", Got::TooLarge, 0},
    {Conv::I, "010", Got::Number, 8},
    {Conv::I, "0", Got::Number, 0},
    {Conv::I, "08", Got::Number, 0},  // "8" is no octal digit: it stays
    {Conv::I, "037777777777", Got::Number, 4294967295u},
    {Conv::I, "040000000000", Got::TooLarge, 0},
    {Conv::I, "0x", Got::End, 0},
    {Conv::I, "0xg", Got::NoNumber, 0},
    {Conv::I, "-12", Got::Number, static_cast<std::uint32_t>(-12)},
    {Conv::I, "65535", Got::Number, 65535},
    // %hu keeps the low 16 bits.
    {Conv::HU, "70000", Got::Number, 4464},
    {Conv::HU, "-1", Got::Number, 65535},
    {Conv::HU, "65536", Got::Number, 0},
    {Conv::HU, "65537", Got::Number, 1},
    {Conv::HU, "4294967296", Got::TooLarge, 0},
};

TEST(Input, NumberConversions) {
  for (const NumberCase& c : kNumbers) {
    One r = read_one(c.conv, c.text);
    EXPECT_STREQ(name(r.got), name(c.got)) << '"' << c.text << '"';
    if (c.got == Got::Number) {
      EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
    } else {
      EXPECT_EQ(r.value, 0xDEADBEEFu)
          << "target touched by \"" << c.text << '"';
    }
  }
}

// The reader takes 65536 bytes at a time: white space before the number
// puts the buffer's end before it, inside its sign, its prefix, its digits
// or the white space, or just after it, at every offset.  Every case reads
// as it does alone.
TEST(Input, NumberConversionsAcrossTheBufferEdge) {
  const std::size_t kBuffer = 1 << 16;
  for (std::size_t lead = kBuffer - 26; lead <= kBuffer + 1; ++lead) {
    // Spaces, tabs and line ends, all white space to every conversion.
    std::string space;
    for (std::size_t i = 0; i < lead; ++i) space += " \t\n"[i % 3];
    for (const NumberCase& c : kNumbers) {
      One r = read_one(c.conv, space + c.text);
      EXPECT_STREQ(name(r.got), name(c.got))
          << '"' << c.text << "\" after " << lead;
      if (c.got == Got::Number) {
        EXPECT_EQ(r.value, c.value) << '"' << c.text << "\" after " << lead;
      }
    }
  }
}

// What a number leaves unread is what the next read meets.
TEST(Input, UnmatchedCharactersStayForTheNextRead) {
  dvtest::FdSource src("08 0x10\n12abc 7\n");
  Input in(src.fd());
  std::uint32_t v = 0;
  ASSERT_EQ(in.number(Conv::I, v), Got::Number);
  EXPECT_EQ(v, 0u);
  ASSERT_EQ(in.number(Conv::I, v), Got::Number);  // the "8"
  EXPECT_EQ(v, 8u);
  ASSERT_EQ(in.number(Conv::U, v), Got::Number);  // "0" of "0x10"
  EXPECT_EQ(v, 0u);
  EXPECT_EQ(in.number(Conv::U, v), Got::NoNumber);  // "x10" is no number
  ASSERT_TRUE(in.drop_line());
  ASSERT_EQ(in.number(Conv::U, v), Got::Number);
  EXPECT_EQ(v, 12u);
  EXPECT_EQ(in.number(Conv::U, v), Got::NoNumber);  // "abc 7"
  ASSERT_TRUE(in.drop_line());
  EXPECT_EQ(in.number(Conv::U, v), Got::End);
}

TEST(Input, DropLineStopsAfterTheLineEnd) {
  dvtest::FdSource src("abc 12\r\n34\nxyz");
  Input in(src.fd());
  std::uint32_t v = 0;
  EXPECT_EQ(in.number(Conv::U, v), Got::NoNumber);
  ASSERT_TRUE(in.drop_line());
  ASSERT_EQ(in.number(Conv::U, v), Got::Number);
  EXPECT_EQ(v, 34u);
  EXPECT_EQ(in.number(Conv::U, v), Got::NoNumber);
  // The last line has no line end: dropping it meets the end of input.
  EXPECT_FALSE(in.drop_line());
}

struct PairCase {
  Conv conv;
  Sep sep;
  const char* text;
  Got got;
  std::uint32_t a, b;
};

constexpr Sep kSpacedSlash{'/', true};  // "%i / %i"
constexpr Sep kSlash{'/', false};       // "%i/%i"
constexpr Sep kSpace{0, true};          // "%u %u"

const PairCase kPairs[] = {
    {Conv::I, kSpacedSlash, "100/7", Got::Number, 100, 7},
    {Conv::I, kSpacedSlash, "100 / 7", Got::Number, 100, 7},
    {Conv::I, kSpacedSlash, "100\n/\n7", Got::Number, 100, 7},
    {Conv::I, kSpacedSlash, "  0x64 /\t07", Got::Number, 100, 7},
    {Conv::I, kSpacedSlash, "-1/-2", Got::Number, 4294967295u, 4294967294u},
    {Conv::I, kSpacedSlash, "100 7", Got::NoNumber, 0, 0},
    {Conv::I, kSpacedSlash, "100/", Got::End, 0, 0},
    {Conv::I, kSpacedSlash, "100/x", Got::NoNumber, 0, 0},
    {Conv::I, kSpacedSlash, "100", Got::End, 0, 0},
    {Conv::I, kSpacedSlash, "100 ", Got::End, 0, 0},
    {Conv::I, kSpacedSlash, "/7", Got::NoNumber, 0, 0},
    {Conv::I, kSpacedSlash, "5/4294967296", Got::TooLarge, 0, 0},
    {Conv::I, kSlash, "100/7", Got::Number, 100, 7},
    {Conv::I, kSlash, "100/ 7", Got::Number, 100, 7},
    {Conv::I, kSlash, "100/\n7", Got::Number, 100, 7},
    {Conv::I, kSlash, "100 /7", Got::NoNumber, 0, 0},
    {Conv::I, kSlash, "100\n/7", Got::NoNumber, 0, 0},
    {Conv::I, kSlash, "0x10/0x3", Got::Number, 16, 3},
    {Conv::I, kSlash, "017/2", Got::Number, 15, 2},
    {Conv::U, kSpace, "100 7", Got::Number, 100, 7},
    {Conv::U, kSpace, "100\n\n 7", Got::Number, 100, 7},
    {Conv::U, kSpace, "100\t7 99", Got::Number, 100, 7},
    {Conv::U, kSpace, "-1 5", Got::Number, 4294967295u, 5},
    {Conv::U, kSpace, "100/7", Got::NoNumber, 0, 0},
    {Conv::U, kSpace, "100 ", Got::End, 0, 0},
    {Conv::U, kSpace, "100 abc", Got::NoNumber, 0, 0},
};

TEST(Input, PairPatterns) {
  for (const PairCase& c : kPairs) {
    dvtest::FdSource src(c.text);
    Input in(src.fd());
    std::uint32_t a = 0xDEADBEEF, b = 0xDEADBEEF;
    Got g = in.pair(c.conv, c.sep, a, b);
    EXPECT_STREQ(name(g), name(c.got)) << '"' << c.text << '"';
    if (c.got == Got::Number) {
      EXPECT_EQ(a, c.a) << '"' << c.text << '"';
      EXPECT_EQ(b, c.b) << '"' << c.text << '"';
    } else {
      // A pair that did not match sets neither operand.
      EXPECT_EQ(a, 0xDEADBEEFu) << '"' << c.text << '"';
      EXPECT_EQ(b, 0xDEADBEEFu) << '"' << c.text << '"';
    }
  }
}

TEST(Input, PairPatternsAcrossTheBufferEdge) {
  const std::size_t kBuffer = 1 << 16;
  for (std::size_t lead = kBuffer - 16; lead <= kBuffer + 1; ++lead) {
    std::string space(lead, ' ');
    for (const PairCase& c : kPairs) {
      dvtest::FdSource src(space + c.text);
      Input in(src.fd());
      std::uint32_t a = 0xDEADBEEF, b = 0xDEADBEEF;
      Got g = in.pair(c.conv, c.sep, a, b);
      EXPECT_STREQ(name(g), name(c.got))
          << '"' << c.text << "\" after " << lead;
      if (c.got == Got::Number) {
        EXPECT_EQ(a, c.a) << '"' << c.text << "\" after " << lead;
        EXPECT_EQ(b, c.b) << '"' << c.text << "\" after " << lead;
      }
    }
  }
}

// A batch cut by the buffer's end anywhere: every number of every line,
// whatever its length, read whole and in turn.
TEST(Input, ABatchOfEveryNumberLengthReadsWhole) {
  std::string text;
  std::vector<std::uint32_t> want;
  for (std::uint64_t i = 0; text.size() < 3 * (1 << 16); ++i) {
    // 1 to 10 digits, each length in turn, then a space or a line end.
    std::uint64_t digits = 1 + i % 10;
    std::uint64_t low = 1;
    for (std::uint64_t k = 1; k < digits; ++k) low *= 10;
    std::uint64_t high = digits == 10 ? 4294967295u : low * 10 - 1;
    std::uint64_t n = (digits == 1 ? 0 : low) + (i * 7919) % (high - low + 1);
    want.push_back(static_cast<std::uint32_t>(n));
    text += std::to_string(n) + (i % 3 == 2 ? "\n" : " ");
  }
  dvtest::FdSource src(text);
  Input in(src.fd());
  for (std::size_t i = 0; i < want.size(); ++i) {
    std::uint32_t got = 0;
    ASSERT_EQ(in.extract(got), Got::Number) << "number " << i;
    ASSERT_EQ(got, want[i]) << "number " << i;
  }
  std::uint32_t got = 0;
  EXPECT_EQ(in.extract(got), Got::End);
}

struct ExtractCase {
  const char* text;
  Got got;
  std::uint32_t value;  // what is stored; 0xDEADBEEF for untouched
};

const ExtractCase kExtracts[] = {
    {"  \n 42", Got::Number, 42},
    {"+42", Got::Number, 42},
    {"-1", Got::Number, 4294967295u},
    {"4294967295", Got::Number, 4294967295u},
    {"abc", Got::NoNumber, 0},
    {"-x", Got::NoNumber, 0},
    {"4294967296", Got::TooLarge, 4294967295u},
    {"123456789012345678901234567890", Got::TooLarge, 4294967295u},
    {"", Got::End, 0xDEADBEEF},
    {"\n\n", Got::End, 0xDEADBEEF},
};

TEST(Input, StreamExtraction) {
  for (const ExtractCase& c : kExtracts) {
    dvtest::FdSource src(c.text);
    Input in(src.fd());
    std::uint32_t v = 0xDEADBEEF;
    Got g = in.extract(v);
    EXPECT_STREQ(name(g), name(c.got)) << '"' << c.text << '"';
    EXPECT_EQ(v, c.value) << '"' << c.text << '"';
  }
}

TEST(Input, NumbersTypedAheadAreReadInTurn) {
  dvtest::FdSource src("2 10 3\n20\n4");
  Input in(src.fd());
  std::uint32_t v = 0;
  const std::uint32_t want[] = {2, 10, 3, 20, 4};
  for (std::uint32_t w : want) {
    ASSERT_EQ(in.extract(v), Got::Number);
    EXPECT_EQ(v, w);
  }
  EXPECT_EQ(in.extract(v), Got::End);
}

// The wait hook is where the console and the report get flushed: it must
// run before every read that may block, and only then.
TEST(Input, WaitHookRunsOnlyWhenTheBufferIsEmpty) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "65535/65535\n";
  dvtest::FdSource src(text);
  Input in(src.fd());
  int waits = 0;
  in.on_wait([](void* n) { ++*static_cast<int*>(n); }, &waits);
  std::uint32_t a = 0, b = 0;
  for (int i = 0; i < 100000; ++i)
    ASSERT_EQ(in.pair(Conv::I, kSpacedSlash, a, b), Got::Number);
  // 1.2 MB in 64 KiB reads: about twenty waits, not one per line.
  EXPECT_GE(waits, 18);
  EXPECT_LE(waits, 20);
  EXPECT_EQ(in.pair(Conv::I, kSpacedSlash, a, b), Got::End);
}

TEST(Input, EndOfInputInsideADroppedLine) {
  dvtest::FdSource src("garbage without line end");
  Input in(src.fd());
  std::uint32_t v = 0;
  EXPECT_EQ(in.number(Conv::I, v), Got::NoNumber);
  EXPECT_FALSE(in.drop_line());
  EXPECT_EQ(in.number(Conv::I, v), Got::End);
}

}  // namespace
}  // namespace dv
