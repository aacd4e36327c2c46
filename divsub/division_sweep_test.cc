#include <gtest/gtest.h>

#include <cstdint>

#include "division.h"
#include "tests/sweep.h"

TEST(DivsubDivisionSweep, ExactOverWholeMeantRange) {
  // No divisor of the sweep is 0, so nothing is ever written here.
  static dv::Writer console(-1, false);
  std::string wrong = dvtest::sweep16([](std::uint32_t a, std::uint32_t b,
                                         std::uint32_t& q, std::uint32_t& r) {
    std::uint16_t quotient = 0, reste = 0;
    divsub::division(static_cast<std::uint16_t>(a),
                     static_cast<std::uint16_t>(b), &quotient, &reste, console);
    q = quotient;
    r = reste;
  });
  EXPECT_EQ(wrong, "");
  EXPECT_EQ(console.pending(), "");
}
