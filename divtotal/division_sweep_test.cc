#include <gtest/gtest.h>

#include "division.h"
#include "tests/sweep.h"

TEST(DivtotalDivisionSweep, ExactOverWholeMeantRange) {
  std::string wrong = dvtest::sweep16(
      [](std::uint32_t a, std::uint32_t b, std::uint32_t& q, std::uint32_t& r) {
        q = divtotal::division(a, b, r);
      });
  EXPECT_EQ(wrong, "");
}
