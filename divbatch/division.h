// Combined-register restoring division, as a divide unit with one 32-bit
// register does it: the partial remainder in the high half, the unused
// dividend bits and the quotient bits found so far in the low half.
#ifndef DIV_DIVBATCH_DIVISION_H_
#define DIV_DIVBATCH_DIVISION_H_

#include <cstdint>

// Returns the packed word: remainder in bits 31..16, quotient in bits
// 15..0.  Exact for dividends 0..65535 and divisors 1..65535; any other
// pair gets what the sixteen 32-bit steps make of it (divisor 0 gives
// quotient 65535 and the dividend's low half as remainder).
std::uint32_t division(std::uint32_t dividend, std::uint32_t divisor);

#endif  // DIV_DIVBATCH_DIVISION_H_
