#include "division.h"

std::uint32_t division(std::uint32_t dividend, std::uint32_t divisor) {
  // The low half of the shifted divisor is 0, so comparing whole words
  // compares the partial remainder with the divisor, and subtracting
  // touches only the high half.
  std::uint32_t shifted = divisor << 16;
  std::uint32_t work = dividend;
  for (std::int32_t step = 0; step < 16; ++step) {
    work <<= 1;
    // Written as a select so the compiler can make the step branch-free.
    work = work >= shifted ? work - shifted + 1 : work;
  }
  return work;
}
