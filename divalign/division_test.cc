/*
 * Checks divalign::divisionBinaire over the full 32-bit range, first against fixed results, then
 * against the language's own / and %. Most tests go through dvtest::Console, which pairs the
 * returned quotient with the remainder parsed back from the console line. Its error is tested
 * first, because the parsed remainder means nothing when the text is malformed.
 */
#include "division.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "division_testing.h"

namespace {

struct Case {
  std::uint32_t dividende, diviseur, quotient, reste;
};

// Rows above 65535 show that no operand is cut to 16 bits: 70000 / 3 must give 23333 remainder 1,
// while its low half, 4464, would give 1488 remainder 0.
const Case kCases[] = {
    {100, 7, 14, 2},
    {0, 5, 0, 0},
    {3, 5, 0, 3},
    {7, 7, 1, 0},
    {1, 1, 1, 0},
    {65535, 1, 65535, 0},
    {32768, 1, 32768, 0},
    {65535, 2, 32767, 1},
    {65535, 256, 255, 255},
    {65535, 65534, 1, 1},
    {65535, 65535, 1, 0},
    {65534, 65535, 0, 65534},
    {70000, 3, 23333, 1},
    {12345, 65536, 0, 12345},
    {100, 4294967295u, 0, 100},
    {2147483647, 1, 2147483647, 0},
    // From 2^31 up a plain alignment would double a set bit out of the
    // divisor: wrong results, or no end at all (the last two).
    {2147483648u, 3, 715827882, 2},
    {2147483648u, 1, 2147483648u, 0},
    {4294967295u, 3, 1431655765, 0},
    {4294967295u, 1, 4294967295u, 0},
    {4294967295u, 2, 2147483647, 1},
    {4294967295u, 4294967295u, 1, 0},
    {4294967294u, 4294967295u, 0, 4294967294u},
    {4294967295u, 2147483648u, 1, 2147483647},
    {4294967295u, 2147483647, 2, 1},
    {3000000000u, 1000000000, 3, 0},
};

TEST(DivalignDivision, EdgeCases) {
  dvtest::Console console;
  for (const Case& c : kCases) {
    dvtest::Binaire got = console.divide(c.dividende, c.diviseur);
    EXPECT_EQ(got.error, "") << c.dividende << " / " << c.diviseur;
    EXPECT_EQ(got.quotient, c.quotient) << c.dividende << " / " << c.diviseur;
    EXPECT_EQ(got.reste, c.reste) << c.dividende << " / " << c.diviseur;
  }
}

// Uses the writer directly to pin the exact bytes. Both calls share it, so the second line must
// follow the first.
TEST(DivalignDivision, ConsoleLineIsExactlyTheRemainder) {
  dv::Writer console(-1, false);
  EXPECT_EQ(divalign::divisionBinaire(100, 7, console), 14u);
  EXPECT_EQ(divalign::divisionBinaire(4294967295u, 1, console), 4294967295u);
  EXPECT_EQ(console.pending(), "Reste : 2\nReste : 0\n");
}

// A zero divisor must still end and write its line, even for 0 / 0.
TEST(DivalignDivision, ZeroDivisorEndsWithAllOnesAndTheDividend) {
  dvtest::Console console;
  for (std::uint32_t a : {0u, 1u, 100u, 65535u, 2147483648u, 4294967295u}) {
    dvtest::Binaire got = console.divide(a, 0);
    EXPECT_EQ(got.error, "") << a;
    EXPECT_EQ(got.quotient, 4294967295u) << a;
    EXPECT_EQ(got.reste, a) << a;
  }
}

// Every pair of values at or next to a power of two, where alignment and
// walk-down change their number of steps.
TEST(DivalignDivision, ExactForBoundaryPairs) {
  std::vector<std::uint32_t> values = {0, 4294967295u, 4294967294u};
  for (int k = 0; k < 32; ++k) {
    std::uint32_t p = 1u << k;
    // For k = 4 this adds 15, 16, 17 and 24, the last with its two top bits set. Duplicates only
    // repeat a pair.
    values.insert(values.end(), {p - 1, p, p + 1, p | (p >> 1)});
  }
  dvtest::Console console;
  for (std::uint32_t a : values) {
    for (std::uint32_t b : values) {
      if (b == 0) continue;
      dvtest::Binaire got = console.divide(a, b);
      ASSERT_EQ(got.error, "") << a << " / " << b;
      ASSERT_EQ(got.quotient, a / b) << a << " / " << b;
      ASSERT_EQ(got.reste, a % b) << a << " / " << b;
    }
  }
}

TEST(DivalignDivision, ExactForRandomPairs) {
  // The fixed seed makes a failing pair come up again on the next run.
  std::mt19937 gen(31415);
  dvtest::Console console;
  for (int i = 0; i < 500000; ++i) {
    std::uint32_t a = static_cast<std::uint32_t>(gen());
    // Divisors of every size, so that quotients of every width come up.
    std::uint32_t b = static_cast<std::uint32_t>(gen()) >> (gen() % 32);
    // Keeps at least half the dividends at 2^31 or above, where alignment can run out of bits.
    if (i % 2 == 0) a |= 0x80000000u;
    // The shift can leave 0, and a / b below would then be undefined.
    if (b == 0) continue;
    dvtest::Binaire got = console.divide(a, b);
    ASSERT_EQ(got.error, "") << a << " / " << b;
    ASSERT_EQ(got.quotient, a / b) << a << " / " << b;
    ASSERT_EQ(got.reste, a % b) << a << " / " << b;
  }
}

}  // namespace
