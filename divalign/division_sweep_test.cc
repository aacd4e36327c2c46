#include <gtest/gtest.h>

#include <string>

#include "division_testing.h"
#include "tests/sweep.h"

TEST(DivalignDivisionSweep, ExactOverWholeMeantRange) {
  std::string wrong = dvtest::sweep16(
      [](std::uint32_t a, std::uint32_t b, std::uint32_t& q, std::uint32_t& r) {
        thread_local dvtest::Console console;
        dvtest::Binaire got = console.divide(a, b);
        q = got.quotient;
        r = got.reste;
        // A line that is not one remainder line counts as a wrong
        // remainder: no remainder below 65536 is that large.
        if (!got.error.empty()) r = ~a;
      });
  EXPECT_EQ(wrong, "");
}
