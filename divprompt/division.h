// Restoring long division in base two with 16-bit operands, the quotient
// built in place: the step that brings down dividend bit n sets quotient
// bit n when the divisor fits, so the quotient is never shifted.
#ifndef DIV_DIVPROMPT_DIVISION_H_
#define DIV_DIVPROMPT_DIVISION_H_

#include <cstdint>

namespace divprompt {

// Returns the quotient and leaves the remainder in `remainder`, which is
// also the working register (its old value is never read).  Exact for
// dividends 0..65535 and divisors 1..65535.  The program passes operands
// on as typed, so the rest matters too: only the dividend's low 16 bits
// take part, a divisor above 65535 gives quotient 0, and a divisor of 0
// gives quotient 65535 with the dividend's low 16 bits as remainder.
std::uint32_t division(std::uint32_t dividend, std::uint32_t divisor,
                       std::uint32_t& remainder);

}  // namespace divprompt

#endif  // DIV_DIVPROMPT_DIVISION_H_
