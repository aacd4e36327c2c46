#include <gtest/gtest.h>

#include <cstdint>

#include "division.h"
#include "tests/sweep.h"

TEST(DivbatchDivisionSweep, ExactOverWholeMeantRange) {
  std::string wrong = dvtest::sweep16(
      [](std::uint32_t a, std::uint32_t b, std::uint32_t& q, std::uint32_t& r) {
        std::uint32_t word = divbatch::division(a, b);
        q = word & 0xFFFFu;
        r = word >> 16;
      });
  EXPECT_EQ(wrong, "");
}

// The sweep itself, sampled or not, must find one wrong pair: in the middle
// of the range with a divisor that goes with every dividend, and at the top
// of the range with any divisor.
TEST(Sweep, FindsAWrongPairAmongRightOnes) {
  ASSERT_TRUE(dvtest::whole_divisors()[7]);
  EXPECT_EQ(dvtest::sweep16([](std::uint32_t a, std::uint32_t b,
                               std::uint32_t& q, std::uint32_t& r) {
              q = a / b;
              r = a % b;
              if (a == 40000 && b == 7) r = 0;
            }),
            "40000 / 7 gave quotient 5714 remainder 0, expected 5714 "
            "remainder 2");
  EXPECT_EQ(dvtest::sweep16([](std::uint32_t a, std::uint32_t b,
                               std::uint32_t& q, std::uint32_t& r) {
              q = a / b;
              r = a % b;
              if (a == 65535 && b == 6) ++q;
            }),
            "65535 / 6 gave quotient 10923 remainder 3, expected 10922 "
            "remainder 3");
}
