#include "writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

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
    w.format("Division %d : %u / %u  = %u  reste %u \n ", 1, 100u, 7u, 14u,
             2u);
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
  // The buffer holds 65536 bytes: put the edge inside the number, inside
  // the CR LF pair and inside a formatted line, at every offset.
  for (std::size_t lead = 65536 - 24; lead <= 65536 + 1; ++lead) {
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
