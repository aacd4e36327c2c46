#include "nonrestoring.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "../../divbatch/division.h"
#include "tests/sweep.h"

namespace {

// The quotient bits as each step decides them, bit 15 first.
struct NonRestoringBits {
  std::uint32_t bits = 0;
  bool added_back = false;
  template <class... Rest>
  void step(std::int32_t index, std::uint32_t, std::uint16_t, std::uint32_t,
            std::uint16_t, bool, std::uint32_t a_after, std::uint16_t) {
    if ((a_after & 0x80000000u) == 0) bits |= 1u << (15 - index);
  }
  void corrected(std::uint32_t, bool added, std::uint32_t) {
    added_back = added;
  }
};

struct RestoringBits {
  std::uint32_t bits = 0;
  void step(std::int32_t index, std::uint32_t, std::uint32_t, std::uint32_t,
            bool fits, std::uint32_t) {
    if (fits) bits |= 1u << (15 - index);
  }
};

// Exact over every 16-bit pair with a divisor from 1, and at every step
// the bit divbatch's restoring steps decide on the same operands: a pair
// whose bits part is reported as a wrong quotient.
TEST(NonRestoringSweep, ExactWithTheRestoringBitAtEveryStep) {
  std::string wrong = dvtest::sweep16(
      [](std::uint32_t a, std::uint32_t b, std::uint32_t& q, std::uint32_t& r) {
        NonRestoringBits mine;
        std::uint16_t remainder = 0;
        q = nonrestoring::division_observed(a, b, remainder, mine);
        r = remainder;
        RestoringBits theirs;
        divbatch::division_observed(a, b, theirs);
        if (mine.bits != theirs.bits || mine.bits != q) q ^= 0x10000u;
      });
  EXPECT_EQ(wrong, "");
}

TEST(NonRestoring, ZeroDivisorSetsEveryBitAndLeavesTheDividend) {
  for (std::uint32_t a : {0u, 1u, 100u, 65535u, 70000u, 0xFFFFFFFFu}) {
    NonRestoringBits steps;
    std::uint16_t remainder = 1;
    EXPECT_EQ(nonrestoring::division_observed(a, 0, remainder, steps), 0xFFFFu)
        << a;
    EXPECT_EQ(steps.bits, 0xFFFFu) << a;
    EXPECT_EQ(remainder, a & 0xFFFFu) << a;
    EXPECT_FALSE(steps.added_back) << a;
  }
}

// Only the low 16 bits of each operand take part, and the correction adds
// M back exactly when the last step leaves A negative (an even quotient).
TEST(NonRestoring, OperandsReducedAndCorrectionWhenANegative) {
  struct Case {
    std::uint32_t a, b;
    std::uint16_t q, r;
    bool added_back;
  } const cases[] = {
      {100, 7, 14, 2, true},       {99, 7, 14, 1, true},
      {105, 7, 15, 0, false},      {65535, 1, 65535, 0, false},
      {65535, 65535, 1, 0, false}, {0, 65535, 0, 0, true},
      {70000, 7, 637, 5, false},   {100, 65543, 14, 2, true},
  };
  for (const Case& c : cases) {
    NonRestoringBits steps;
    std::uint16_t remainder = 0;
    EXPECT_EQ(nonrestoring::division_observed(c.a, c.b, remainder, steps), c.q)
        << c.a << " / " << c.b;
    EXPECT_EQ(remainder, c.r) << c.a << " / " << c.b;
    EXPECT_EQ(steps.added_back, c.added_back) << c.a << " / " << c.b;
  }
}

}  // namespace
