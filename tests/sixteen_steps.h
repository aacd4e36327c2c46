// Checks shared by the two routines that divide the low half of a 32-bit
// dividend in sixteen steps (divtotal's and divprompt's).  Both must give,
// for every pair of 32-bit operands, what the steps give: only bits 0..15
// of the dividend take part, a zero divisor sets every quotient bit and
// leaves the low half as remainder, and a divisor too wide to fit never
// subtracts.
#ifndef DIV_TESTS_SIXTEEN_STEPS_H_
#define DIV_TESTS_SIXTEEN_STEPS_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <random>

namespace dvtest {

struct Case {
  std::uint32_t dividend, divisor, quotient, remainder;
};

// Inside the meant range and outside it: a zero divisor, dividends whose
// bits above 15 are ignored, divisors too wide to ever fit.
const Case kSixteenStepCases[] = {
    {100, 7, 14, 2},
    {65535, 1, 65535, 0},
    {65535, 65535, 1, 0},
    {65534, 65535, 0, 65534},
    {65535, 2, 32767, 1},
    {65535, 256, 255, 255},
    {5, 10, 0, 5},
    {0, 5, 0, 0},
    {0, 1, 0, 0},
    {1, 65535, 0, 1},
    {40000, 3, 13333, 1},
    {65535, 32768, 1, 32767},
    {100, 0, 65535, 100},
    {0, 0, 65535, 0},
    {65536, 3, 0, 0},
    {70000, 3, 1488, 0},
    {70000, 0, 65535, 4464},
    {4294967295u, 2, 32767, 1},
    {100, 70000, 0, 100},
    {100, 4294967295u, 0, 100},
    {100, 65536, 0, 100},
    {4294967295u, 65536, 0, 65535},
    {12345, 0, 65535, 12345},
    {65536, 0, 65535, 0},
    {4294967295u, 1, 65535, 0},
    {32768, 32768, 1, 0},
};

// The result the sixteen steps give for every pair of 32-bit operands,
// from the machine's divide.
inline void sixteen_step_model(std::uint32_t dividend, std::uint32_t divisor,
                               std::uint32_t& q, std::uint32_t& r) {
  std::uint32_t low = dividend & 0xFFFFu;
  if (divisor == 0) {
    q = 0xFFFFu;
    r = low;
  } else {
    q = low / divisor;
    r = low % divisor;
  }
}

// division(dividend, divisor, remainder) returns the quotient.
template <class Division>
void check_sixteen_step_cases(Division division) {
  for (const Case& c : kSixteenStepCases) {
    // Whatever the caller's variable held is not part of the result.
    for (std::uint32_t before : {0u, 1u, 0xFFFFFFFFu, 0x12345678u}) {
      std::uint32_t r = before;
      EXPECT_EQ(division(c.dividend, c.divisor, r), c.quotient)
          << c.dividend << " / " << c.divisor << ", remainder was " << before;
      EXPECT_EQ(r, c.remainder)
          << c.dividend << " / " << c.divisor << ", remainder was " << before;
    }
  }
}

template <class Division>
void check_sixteen_step_model(Division division, unsigned seed) {
  std::mt19937 gen(seed);
  for (int k = 0; k < 400000; ++k) {
    std::uint32_t a = static_cast<std::uint32_t>(gen());
    std::uint32_t b = static_cast<std::uint32_t>(gen());
    switch (k % 5) {
      case 1:
        b &= 0xFFFFu;
        break;  // dividend above 65535
      case 2:
        b = 0;
        break;
      case 3:
        b = 0x10000u | (b & 0x1FFFFu);
        break;  // just too wide
      case 4:
        a &= 0xFFFFu;
        b = 1 + (b & 0xFFu);
        break;  // long quotients
      default:
        break;
    }
    std::uint32_t q, r, mq, mr;
    sixteen_step_model(a, b, mq, mr);
    q = division(a, b, r);
    ASSERT_EQ(q, mq) << a << " / " << b;
    ASSERT_EQ(r, mr) << a << " / " << b;
  }
}

template <class Division>
void check_sixteen_step_zero_divisor(Division division) {
  for (std::uint32_t a = 0; a <= 0x1FFFFu; ++a) {
    std::uint32_t r;
    ASSERT_EQ(division(a, 0, r), 0xFFFFu) << a;
    ASSERT_EQ(r, a & 0xFFFFu) << a;
  }
}

}  // namespace dvtest

#endif  // DIV_TESTS_SIXTEEN_STEPS_H_
