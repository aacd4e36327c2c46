#include "division.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>

namespace {

// A console with no file behind it: the test reads what the routine
// wrote from its buffer.
std::unique_ptr<dv::Writer> console() {
  return std::make_unique<dv::Writer>(-1, false);
}

struct Case {
  std::uint16_t dividend, divisor, quotient, remainder;
};

const Case kCases[] = {
    {100, 7, 14, 2},
    {12345, 100, 123, 45},
    {5, 7, 0, 5},
    {7, 7, 1, 0},
    {0, 1, 0, 0},
    {1, 65535, 0, 1},
    {65534, 65535, 0, 65534},
    {65535, 1, 65535, 0},
    {65535, 2, 32767, 1},
    {65535, 65535, 1, 0},
};

TEST(DivsubDivision, EdgeCasesFillBothPlacesAndPrintNothing) {
  auto out = console();
  for (const Case& c : kCases) {
    // Whatever the places held before, the routine sets them.
    std::uint16_t q = 999, r = 999;
    divsub::division(c.dividend, c.divisor, &q, &r, *out);
    EXPECT_EQ(q, c.quotient) << c.dividend << " / " << c.divisor;
    EXPECT_EQ(r, c.remainder) << c.dividend << " / " << c.divisor;
  }
  EXPECT_EQ(out->pending(), "");
}

TEST(DivsubDivision, ZeroDivisorIsRefusedOnTheConsoleAndWritesNoPlace) {
  const std::uint16_t dividends[] = {0, 1, 100, 65535};
  for (std::uint16_t dividend : dividends) {
    auto out = console();
    std::uint16_t q = 1234, r = 4321;
    divsub::division(dividend, 0, &q, &r, *out);
    EXPECT_EQ(q, 1234) << dividend;
    EXPECT_EQ(r, 4321) << dividend;
    EXPECT_EQ(out->pending(), "Division impossible.\n") << dividend;
  }
}

TEST(DivsubDivision, DenseSampleIsExact) {
  // Every divisor, each with the dividends where a slip shows first: the
  // ends of the range, around the divisor, around its largest multiple,
  // and a few at random.  The full proof is the exhaustive sweep.
  auto out = console();
  std::mt19937 gen(4242);
  auto any = [&gen] { return static_cast<std::uint32_t>(gen() & 0xFFFFu); };
  for (std::uint32_t b = 1; b <= 65535; ++b) {
    std::uint32_t top = 65535 / b * b;  // the largest multiple in range
    const std::uint32_t picks[] = {
        0,   1,       b - 1, b,     b + 1, 2 * b - 1, 2 * b, top - 1,
        top, top + 1, 65534, 65535, any(), any(),     any(), any()};
    for (std::uint32_t a : picks) {
      if (a > 65535) continue;
      std::uint16_t q = 0, r = 0;
      divsub::division(static_cast<std::uint16_t>(a),
                       static_cast<std::uint16_t>(b), &q, &r, *out);
      ASSERT_EQ(q, a / b) << a << " / " << b;
      ASSERT_EQ(r, a % b) << a << " / " << b;
    }
  }
  EXPECT_EQ(out->pending(), "");
}

}  // namespace
