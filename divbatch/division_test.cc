#include "division.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

struct Case {
  std::uint32_t dividend, divisor, word;
};

// The routine's edge cases, inside and outside the range its callers pass.
const Case kCases[] = {
    {0, 1, 0x00000000},
    {1, 1, 0x00000001},
    {100, 7, 0x0002000E},
    {7, 100, 0x00070000},
    {12345, 12345, 0x00000001},
    {40000, 3, 0x00013415},
    {65535, 1, 0x0000FFFF},
    {65535, 2, 0x00017FFF},
    {65535, 256, 0x00FF00FF},
    {65535, 32768, 0x7FFF0001},
    {65535, 32769, 0x7FFE0001},
    {65535, 65534, 0x00010001},
    {65535, 65535, 0x00000001},
    {65534, 65535, 0xFFFE0000},
    {1, 65535, 0x00010000},
    {0, 65535, 0x00000000},
    {5, 0, 0x0005FFFF},
    {0, 0, 0x0000FFFF},
    {65535, 0, 0xFFFFFFFF},
    {100, 65543, 0x0002000E},
    {100, 65536, 0x0064FFFF},
    {100, 4294967295u, 0x00640000},
    {65536, 1, 0x0001FFFF},
    {70000, 3, 0x00015B25},
    {4294967295u, 65535, 0x7FFF8000},
    {65536, 65536, 0x0000FFFF},
};

TEST(DivbatchDivision, EdgeCases) {
  for (const Case& c : kCases) {
    EXPECT_EQ(divbatch::division(c.dividend, c.divisor), c.word)
        << c.dividend << " / " << c.divisor;
  }
}

// A plain model of the sixteen 32-bit steps, written independently, for
// the operands outside the meant range where the result is not exact
// division but whatever the steps make of it.
std::uint32_t model(std::uint32_t work, std::uint32_t divisor) {
  std::uint64_t high_divisor = static_cast<std::uint64_t>(divisor & 0xFFFFu)
                               << 16;
  for (int i = 0; i < 16; ++i) {
    work = static_cast<std::uint32_t>(static_cast<std::uint64_t>(work) << 1);
    if (work >= high_divisor)
      work = static_cast<std::uint32_t>(work - high_divisor + 1);
  }
  return work;
}

TEST(DivbatchDivision, OutsideRangeFollowsTheSteps) {
  std::mt19937 gen(20261216);
  for (int i = 0; i < 200000; ++i) {
    std::uint32_t a = static_cast<std::uint32_t>(gen());
    std::uint32_t b = static_cast<std::uint32_t>(gen());
    if (i % 4 == 1) b &= 0xFFFF;
    if (i % 4 == 2) b = 0;
    if (i % 4 == 3) a &= 0x1FFFFF;
    ASSERT_EQ(divbatch::division(a, b), model(a, b)) << a << " / " << b;
  }
}

TEST(DivbatchDivision, ExactForLargeDividendsWhenHighPartFits) {
  // Bits 31..16 below the divisor and the divisor at most 32768: the
  // result is the exact division of the whole 32-bit dividend.
  std::mt19937 gen(7);
  for (int i = 0; i < 100000; ++i) {
    std::uint32_t b = 1 + static_cast<std::uint32_t>(gen() % 32768);
    std::uint32_t high = static_cast<std::uint32_t>(gen() % b);
    std::uint32_t a =
        (high << 16) | (static_cast<std::uint32_t>(gen()) & 0xFFFF);
    std::uint32_t word = divbatch::division(a, b);
    ASSERT_EQ(word & 0xFFFF, a / b) << a << " / " << b;
    ASSERT_EQ(word >> 16, a % b) << a << " / " << b;
  }
}

}  // namespace
