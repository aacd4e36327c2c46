// Restoring long division in base two with 16-bit operands: one dividend
// bit shifted into the working remainder per step, and the quotient
// shifted left to take each new bit at its bottom.
#ifndef DIV_DIVTOTAL_DIVISION_H_
#define DIV_DIVTOTAL_DIVISION_H_

#include <cstdint>

namespace divtotal {

// Returns the quotient and leaves the remainder in `remainder`, which is
// also the working register (its old value is never read).  Exact for
// dividends 0..65535 and divisors 1..65535.  Outside that range: only the
// dividend's low 16 bits take part, a divisor above 65535 gives quotient 0,
// and a divisor of 0 gives quotient 65535 with the dividend's low 16 bits
// as remainder.
std::uint32_t division(std::uint32_t dividend, std::uint32_t divisor,
                       std::uint32_t& remainder);

}  // namespace divtotal

#endif  // DIV_DIVTOTAL_DIVISION_H_
