#include "division.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

struct Case {
  std::uint32_t dividend, divisor, quotient, remainder;
};

// The routine's edge cases, inside and outside the range its caller
// means to pass (it passes whatever the user typed).
const Case kCases[] = {
    {100, 7, 14, 2},
    {5, 7, 0, 5},
    {7, 7, 1, 0},
    {0, 5, 0, 0},
    {65535, 1, 65535, 0},
    {65535, 65535, 1, 0},
    {65535, 32768, 1, 32767},
    {65535, 40000, 1, 25535},
    {65534, 65535, 0, 65534},
    {100, 0, 65535, 100},
    {0, 0, 65535, 0},
    {65535, 0, 65535, 65535},
    {70000, 7, 637, 5},
    {65536, 7, 0, 0},
    {4294967295u, 65535, 1, 0},
    {100, 70000, 0, 100},
    {70000, 70000, 0, 4464},
    {65535, 65536, 0, 65535},
    {100, 4294967295u, 0, 100},
};

TEST(DivstreamDivision, EdgeCases) {
  for (const Case& c : kCases) {
    std::uint32_t word = divstream::division(c.dividend, c.divisor);
    EXPECT_EQ(word & 0xFFFFu, c.quotient) << c.dividend << " / " << c.divisor;
    EXPECT_EQ(word >> 16, c.remainder) << c.dividend << " / " << c.divisor;
  }
  // The halves sit where the packed word's users take them from.
  EXPECT_EQ(divstream::division(100, 7), 0x0002000Eu);
  EXPECT_EQ(divstream::division(65535, 0), 0xFFFFFFFFu);
}

// The sixteen steps written again another way: a wide register masked to
// 16 bits, the quotient shifted in a bit at a time rather than set at its
// index.  Outside the meant range this is what the routine must match.
std::uint32_t model(std::uint32_t dividend, std::uint32_t divisor) {
  std::uint64_t reste = 0;
  std::uint64_t quotient = 0;
  for (int i = 0; i < 16; ++i) {
    std::uint64_t bit = (dividend >> (15 - i)) & 1u;
    reste = ((reste << 1) | bit) & 0xFFFFu;
    quotient <<= 1;
    if (reste >= divisor) {
      reste = (reste - divisor) & 0xFFFFu;
      quotient |= 1u;
    }
  }
  return static_cast<std::uint32_t>(reste << 16 | quotient);
}

TEST(DivstreamDivision, OutsideRangeFollowsTheSteps) {
  std::mt19937 gen(20260214);
  for (int i = 0; i < 300000; ++i) {
    std::uint32_t a = static_cast<std::uint32_t>(gen());
    std::uint32_t b = static_cast<std::uint32_t>(gen());
    switch (i % 5) {
      case 1:
        b &= 0xFFFFu;
        break;  // a large dividend, a 16-bit divisor
      case 2:
        b = 0;
        break;  // no divisor at all
      case 3:
        b = 65536u + (b & 0xFFu);
        break;  // just past 16 bits
      case 4:
        a &= 0x1FFFFu;
        b &= 0x1FFFFu;
        break;
      default:
        break;
    }
    ASSERT_EQ(divstream::division(a, b), model(a, b)) << a << " / " << b;
  }
}

TEST(DivstreamDivision, WholeDivisorDividesTheDividendsLowHalfExactly) {
  // What the steps amount to: exact division of the dividend modulo 65536
  // by any non-zero 32-bit divisor.
  std::mt19937 gen(99);
  for (int i = 0; i < 300000; ++i) {
    std::uint32_t a = static_cast<std::uint32_t>(gen());
    std::uint32_t b = static_cast<std::uint32_t>(gen()) >> (gen() % 32);
    if (b == 0) continue;
    std::uint32_t low = a & 0xFFFFu;
    std::uint32_t word = divstream::division(a, b);
    ASSERT_EQ(word & 0xFFFFu, low / b) << a << " / " << b;
    ASSERT_EQ(word >> 16, low % b) << a << " / " << b;
  }
}

}  // namespace
