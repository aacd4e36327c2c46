// The textbook's two dividers at every width under 16 bits: exact over
// every pair of N-bit operands with a divisor from 1 at N = 2..12, over a
// sample at 13..15 (16 is swept whole in nonrestoring_test.cc), and at
// every step both decide the same quotient bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>

#include "nonrestoring.h"
#include "restoring.h"
#include "tests/sweep.h"

namespace {

// The quotient bits as each step decides them, bit N-1 first; A's sign
// is bit 2N-1.
struct NonRestoringBits {
  int width;
  std::uint32_t bits = 0;
  void step(std::int32_t index, std::uint32_t, std::uint32_t, std::uint32_t,
            std::uint32_t, bool, std::uint32_t a_after, std::uint32_t) {
    if (((a_after >> (2 * width - 1)) & 1u) == 0) {
      bits |= 1u << (width - 1 - index);
    }
  }
  void corrected(std::uint32_t, bool, std::uint32_t) {}
};

struct RestoringBits {
  int width;
  std::uint32_t bits = 0;
  void step(std::int32_t index, std::uint32_t, std::uint32_t, std::uint32_t,
            std::uint32_t, std::uint32_t, bool restored, std::uint32_t,
            std::uint32_t) {
    if (!restored) bits |= 1u << (width - 1 - index);
  }
};

// "" when both dividers are exact on a / b at `width` and agree on every
// step's bit, else what went wrong.
std::string check(std::uint32_t a, std::uint32_t b, int width) {
  RestoringBits restoring_bits{width};
  NonRestoringBits nonrestoring_bits{width};
  std::uint32_t rr = 0, nr = 0;
  std::uint32_t rq =
      restoring::division_observed(a, b, width, rr, restoring_bits);
  std::uint32_t nq =
      nonrestoring::division_observed(a, b, width, nr, nonrestoring_bits);
  if (rq == a / b && rr == a % b && nq == rq && nr == rr &&
      restoring_bits.bits == rq && nonrestoring_bits.bits == rq) {
    return "";
  }
  std::ostringstream s;
  s << a << " / " << b << " at " << width << " bits: restoring " << rq
    << " remainder " << rr << " (bits " << restoring_bits.bits
    << "), non-restoring " << nq << " remainder " << nr << " (bits "
    << nonrestoring_bits.bits << "), expected " << a / b << " remainder "
    << a % b;
  return s.str();
}

// Built for the sanitizers, widths from 9 up take every 7th dividend.
TEST(TextbookWidths, ExactOverEveryPairFromTwoToTwelveBits) {
  for (int width = 2; width <= 12; ++width) {
    const std::uint32_t top = 1u << width;
    const std::uint32_t stride = dvtest::kSampled && width > 8 ? 7 : 1;
    std::string wrong;
    for (std::uint32_t b = 1; b < top && wrong.empty(); ++b) {
      for (std::uint32_t a = 0; a < top && wrong.empty(); a += stride) {
        wrong = check(a, b, width);
      }
    }
    EXPECT_EQ(wrong, "") << width;
  }
}

TEST(TextbookWidths, ExactOverASampleFromThirteenToFifteenBits) {
  std::mt19937 gen(20261219);
  for (int width = 13; width <= 15; ++width) {
    const std::uint32_t low = (1u << width) - 1;
    std::string wrong;
    for (int i = 0; i < 200000 && wrong.empty(); ++i) {
      std::uint32_t a = static_cast<std::uint32_t>(gen()) & low;
      std::uint32_t b = static_cast<std::uint32_t>(gen()) & low;
      if (i % 4 == 0) b &= 0xFFu;  // small divisors: long quotients
      if (i % 16 == 1) a = low;    // the widest dividend
      if (b == 0) b = 1;
      wrong = check(a, b, width);
    }
    EXPECT_EQ(wrong, "") << width;
  }
}

// Operands wider than N bits are divided as their low N bits, and a zero
// divisor gives N quotient bits of 1 with the dividend as remainder.
TEST(TextbookWidths, LowBitsOfWideOperandsAndZeroDivisor) {
  for (int width = 2; width <= 16; ++width) {
    const std::uint32_t low = (1u << width) - 1;
    for (std::uint32_t a : {0u, 5u, 100u, 70000u, 0xFFFFFFFFu}) {
      for (std::uint32_t b : {0u, 3u, 65543u, 0xFFFFFFFFu}) {
        std::uint32_t la = a & low, lb = b & low;
        std::uint32_t want_q = lb == 0 ? low : la / lb;
        std::uint32_t want_r = lb == 0 ? la : la % lb;
        dv::NoSteps none;
        std::uint32_t r = 99;
        EXPECT_EQ(restoring::division_observed(a, b, width, r, none), want_q)
            << a << " / " << b << " at " << width;
        EXPECT_EQ(r, want_r) << a << " / " << b << " at " << width;
        r = 99;
        EXPECT_EQ(nonrestoring::division_observed(a, b, width, r, none), want_q)
            << a << " / " << b << " at " << width;
        EXPECT_EQ(r, want_r) << a << " / " << b << " at " << width;
      }
    }
  }
}

}  // namespace
