// Combined-register division that compares before it subtracts (the
// divisor is taken away only when it fits), as a divide unit with one 32-bit
// register does it: the partial remainder in the high half, the unused
// dividend bits and the quotient bits found so far in the low half.
#ifndef DIV_DIVBATCH_DIVISION_H_
#define DIV_DIVBATCH_DIVISION_H_

#include <cstdint>

#include "../common/steps.h"

namespace divbatch {

// Returns the packed word: remainder in bits 31..16, quotient in bits
// 15..0.  Exact for dividends 0..65535 and divisors 1..65535; any other
// pair gets what the sixteen 32-bit steps make of it (divisor 0 gives
// quotient 65535 and the dividend's low half as remainder).
std::uint32_t division(std::uint32_t dividend, std::uint32_t divisor);

// The same division, each step shown to `steps` as
// step(index 0..15, register before, register after the shift, shifted
// divisor, whether it was subtracted, register after the step).
template <class Steps>
DV_ROUTINE std::uint32_t division_observed(std::uint32_t dividend,
                                           std::uint32_t divisor,
                                           Steps& steps) {
  // The low half of the shifted divisor is 0, so comparing whole words
  // compares the partial remainder with the divisor, and subtracting
  // touches only the high half.
  std::uint32_t shifted = divisor << 16;
  std::uint32_t work = dividend;
  for (std::int32_t step = 0; step < 16; ++step) {
    std::uint32_t before = work;
    work <<= 1;
    std::uint32_t moved = work;
    // Subtracting the shifted divisor and then adding 1 is adding
    // 1 - shifted (modulo 2^32): one addition, made beside the comparison
    // rather than after it, and a select, so the step has no branch.
    std::uint32_t back = 1u - shifted;
    bool fits = work >= shifted;
    work = fits ? work + back : work;
    steps.step(step, before, moved, shifted, fits, work);
  }
  return work;
}

}  // namespace divbatch

// What the programs write for each division: divbatch numbers them from 1,
// divslash from 0 and puts the line end before the line.
inline constexpr char kDivbatchLine[] = "Division %i: %i/%i = %d reste %i\n";
inline constexpr char kDivslashLine[] = "\nDivision %d: %i / %i = %d reste %i";

#endif  // DIV_DIVBATCH_DIVISION_H_
