/*
 * Runs divstream::division through the shared 16-bit sweep, which reports a wrong pair as text.
 */
#include <gtest/gtest.h>

#include "division.h"
#include "tests/sweep.h"

TEST(DivstreamDivisionSweep, ExactOverWholeMeantRange) {
  std::string wrong = dvtest::sweep16(
      [](std::uint32_t a, std::uint32_t b, std::uint32_t& q, std::uint32_t& r) {
        std::uint32_t word = divstream::division(a, b);
        // 100 / 7 packs as 0x0002000E: 14 low, 2 high.
        q = word & 0xFFFFu;
        r = word >> 16;
      });
  EXPECT_EQ(wrong, "");
}
