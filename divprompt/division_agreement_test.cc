// divtotal and divprompt divide with two forms of the same long division:
// the quotient shifted in a bit at a time, or each bit set at its index.
// Users of either program must get the same results for the same
// operands, in range or not.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "divprompt/division.h"
#include "divtotal/division.h"

namespace {

// Compares the two routines on one pair; false (with a message) if they
// part.
::testing::AssertionResult agree(std::uint32_t a, std::uint32_t b) {
  std::uint32_t r_total = 0x5A5A5A5Au;
  std::uint32_t r_prompt = 0xA5A5A5A5u;
  std::uint32_t q_total = divtotal::division(a, b, r_total);
  std::uint32_t q_prompt = divprompt::division(a, b, r_prompt);
  if (q_total == q_prompt && r_total == r_prompt)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << a << " / " << b << ": divtotal gives " << q_total << " reste "
         << r_total << ", divprompt " << q_prompt << " reste " << r_prompt;
}

TEST(DivisionAgreement, RandomWordPairs) {
  std::mt19937 gen(62);
  for (int k = 0; k < 1000000; ++k) {
    std::uint32_t a = static_cast<std::uint32_t>(gen());
    std::uint32_t b = static_cast<std::uint32_t>(gen());
    if (k % 3 == 1) b &= 0xFFFFu;
    if (k % 3 == 2) b &= 0x3FFFFu;
    ASSERT_TRUE(agree(a, b));
  }
}

TEST(DivisionAgreement, ZeroDivisor) {
  for (std::uint32_t a = 0; a <= 0x3FFFFu; ++a) ASSERT_TRUE(agree(a, 0));
  ASSERT_TRUE(agree(0xFFFFFFFFu, 0));
}

TEST(DivisionAgreement, DividendsAboveTheRange) {
  // Every low half under a handful of high halves and divisors.
  for (std::uint32_t high : {1u, 2u, 0x8000u, 0xFFFFu}) {
    for (std::uint32_t b : {1u, 3u, 7u, 255u, 256u, 40000u, 65535u}) {
      for (std::uint32_t low = 0; low <= 0xFFFFu; ++low)
        ASSERT_TRUE(agree((high << 16) | low, b));
    }
  }
}

TEST(DivisionAgreement, DivisorsAboveTheRange) {
  for (std::uint32_t b = 0x10000u; b <= 0x10400u; ++b) {
    for (std::uint32_t a :
         {0u, 1u, 65534u, 65535u, 65536u, 70000u, 0xFFFFFFFFu})
      ASSERT_TRUE(agree(a, b));
  }
  for (std::uint32_t b : {0x1FFFFu, 0x20000u, 0x80000000u, 0xFFFFFFFFu}) {
    for (std::uint32_t a = 0; a <= 0xFFFFu; ++a) ASSERT_TRUE(agree(a, b));
  }
}

}  // namespace
