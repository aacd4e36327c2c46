// Long division in base two with 16-bit operands, comparing the remainder
// with the divisor first and subtracting only when it fits, the quotient
// built in place: the step that brings down dividend bit n sets quotient
// bit n when the divisor fits, so the quotient is never shifted.
#ifndef DIV_DIVPROMPT_DIVISION_H_
#define DIV_DIVPROMPT_DIVISION_H_

#include <cstdint>

#include "../common/steps.h"

namespace divprompt {

// Returns the quotient and leaves the remainder in `remainder`, which is
// also the working register (its old value is never read).  Exact for
// dividends 0..65535 and divisors 1..65535.  The program passes operands
// on as typed, so the rest matters too: only the dividend's low 16 bits
// take part, a divisor above 65535 gives quotient 0, and a divisor of 0
// gives quotient 65535 with the dividend's low 16 bits as remainder.
std::uint32_t division(std::uint32_t dividend, std::uint32_t divisor,
                       std::uint32_t& remainder);

// The same division, each step shown to `steps` as step(bit index 15..0,
// remainder before, the remainder compared (the dividend's bit in its bit
// 0), whether the divisor was subtracted, the remainder after, the
// quotient after).
template <class Steps>
DV_ROUTINE std::uint32_t division_observed(std::uint32_t dividend,
                                           std::uint32_t divisor,
                                           std::uint32_t& remainder,
                                           Steps& steps) {
  std::uint32_t quotient = 0;
  remainder = 0;
  // Bit 15 first: sixteen steps whatever the operands, so the remainder
  // stays below twice the divisor (or 65536) and never needs a 33rd bit.
  for (std::int32_t n = 15; n >= 0; --n) {
    std::uint32_t before = remainder;
    remainder = (remainder << 1) | ((dividend >> n) & 1u);
    std::uint32_t compared = remainder;
    bool fits = !(divisor > remainder);
    if (fits) {
      remainder -= divisor;
      quotient |= 1u << n;
    }
    steps.step(n, before, compared, fits, remainder, quotient);
  }
  return quotient;
}

// What divprompt writes for each division.
inline constexpr char kDivpromptLine[] = "Division %d: %u / %u = %u reste %u\n";

}  // namespace divprompt

#endif  // DIV_DIVPROMPT_DIVISION_H_
