// The textbook's two dividers at 16 bits over every pair, beside divbatch:
// the exhaustive sweep.  Their narrower widths are swept in
// textbook_test.cc.
#include <gtest/gtest.h>

#include <cstdint>

#include "../../divbatch/division.h"
#include "nonrestoring.h"
#include "restoring.h"
#include "tests/sweep.h"

namespace {

// The quotient bits as each step decides them, bit 15 first.
struct NonRestoringBits {
  std::uint32_t bits = 0;
  bool added_back = false;
  void step(std::int32_t index, std::uint32_t, std::uint32_t, std::uint32_t,
            std::uint32_t, bool, std::uint32_t a_after, std::uint32_t) {
    if ((a_after & 0x80000000u) == 0) bits |= 1u << (15 - index);
  }
  void corrected(std::uint32_t, bool added, std::uint32_t) {
    added_back = added;
  }
};

struct RestoringBits {
  std::uint32_t bits = 0;
  void step(std::int32_t index, std::uint32_t, std::uint32_t, std::uint32_t,
            std::uint32_t, std::uint32_t, bool restored, std::uint32_t,
            std::uint32_t) {
    if (!restored) bits |= 1u << (15 - index);
  }
};

// divbatch compares before it subtracts: its bit is whether it subtracted.
struct ComparingBits {
  std::uint32_t bits = 0;
  void step(std::int32_t index, std::uint32_t, std::uint32_t, std::uint32_t,
            bool fits, std::uint32_t) {
    if (fits) bits |= 1u << (15 - index);
  }
};

// Exact over every 16-bit pair with a divisor from 1, and at every step
// both textbook dividers decide the bit divbatch decides on the same
// operands: a pair whose bits part is reported as a wrong quotient.
TEST(TextbookSweep, BothExactWithDivbatchsBitAtEveryStep) {
  std::string wrong = dvtest::sweep16(
      [](std::uint32_t a, std::uint32_t b, std::uint32_t& q, std::uint32_t& r) {
        NonRestoringBits nonrestoring_bits;
        q = nonrestoring::division_observed(a, b, 16, r, nonrestoring_bits);
        RestoringBits restoring_bits;
        std::uint32_t restoring_r = 0;
        std::uint32_t restoring_q =
            restoring::division_observed(a, b, 16, restoring_r, restoring_bits);
        ComparingBits theirs;
        divbatch::division_observed(a, b, theirs);
        if (nonrestoring_bits.bits != theirs.bits ||
            restoring_bits.bits != theirs.bits || nonrestoring_bits.bits != q ||
            restoring_q != q || restoring_r != r) {
          q ^= 0x10000u;
        }
      });
  EXPECT_EQ(wrong, "");
}

TEST(Textbook, ZeroDivisorSetsEveryBitAndLeavesTheDividend) {
  for (std::uint32_t a : {0u, 1u, 100u, 65535u, 70000u, 0xFFFFFFFFu}) {
    NonRestoringBits steps;
    std::uint32_t remainder = 1;
    EXPECT_EQ(nonrestoring::division_observed(a, 0, 16, remainder, steps),
              0xFFFFu)
        << a;
    EXPECT_EQ(steps.bits, 0xFFFFu) << a;
    EXPECT_EQ(remainder, a & 0xFFFFu) << a;
    EXPECT_FALSE(steps.added_back) << a;
    RestoringBits restoring_steps;
    remainder = 1;
    EXPECT_EQ(
        restoring::division_observed(a, 0, 16, remainder, restoring_steps),
        0xFFFFu)
        << a;
    EXPECT_EQ(restoring_steps.bits, 0xFFFFu) << a;
    EXPECT_EQ(remainder, a & 0xFFFFu) << a;
  }
}

// Only the low 16 bits of each operand take part, and the correction adds
// M back exactly when the last step leaves A negative (an even quotient).
TEST(NonRestoring, OperandsReducedAndCorrectionWhenANegative) {
  struct Case {
    std::uint32_t a, b;
    std::uint32_t q, r;
    bool added_back;
  } const cases[] = {
      {100, 7, 14, 2, true},       {99, 7, 14, 1, true},
      {105, 7, 15, 0, false},      {65535, 1, 65535, 0, false},
      {65535, 65535, 1, 0, false}, {0, 65535, 0, 0, true},
      {70000, 7, 637, 5, false},   {100, 65543, 14, 2, true},
  };
  for (const Case& c : cases) {
    NonRestoringBits steps;
    std::uint32_t remainder = 0;
    EXPECT_EQ(nonrestoring::division_observed(c.a, c.b, 16, remainder, steps),
              c.q)
        << c.a << " / " << c.b;
    EXPECT_EQ(remainder, c.r) << c.a << " / " << c.b;
    EXPECT_EQ(steps.added_back, c.added_back) << c.a << " / " << c.b;
    dv::NoSteps none;
    EXPECT_EQ(restoring::division_observed(c.a, c.b, 16, remainder, none), c.q)
        << c.a << " / " << c.b;
    EXPECT_EQ(remainder, c.r) << c.a << " / " << c.b;
  }
}

}  // namespace
