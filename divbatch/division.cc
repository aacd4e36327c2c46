#include "division.h"

std::uint32_t division(std::uint32_t dividend, std::uint32_t divisor) {
  // The low half of the shifted divisor is 0, so comparing whole words
  // compares the partial remainder with the divisor, and subtracting
  // touches only the high half.
  std::uint32_t shifted = divisor << 16;
  std::uint32_t work = dividend;
  for (std::int32_t step = 0; step < 16; ++step) {
    work <<= 1;
    // Subtracting the shifted divisor and then adding 1 is adding
    // 1 - shifted (modulo 2^32): one addition, made beside the comparison
    // rather than after it, and a select, so the step has no branch.
    std::uint32_t back = 1u - shifted;
    work = work >= shifted ? work + back : work;
  }
  return work;
}
