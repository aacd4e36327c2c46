// Most-significant-bit-first long division on 16-bit registers, as a
// shift-and-subtract divide unit does it, with quotient and remainder
// handed back packed in one word.
#ifndef DIV_DIVSTREAM_DIVISION_H_
#define DIV_DIVSTREAM_DIVISION_H_

#include <cstdint>

// Returns the packed word: remainder in bits 31..16, quotient in bits
// 15..0.  Only the dividend's low 16 bits take part; the divisor takes
// part whole.  So every divisor from 1 up gives the exact division of
// the dividend modulo 65536, and divisor 0 gives quotient 65535 with the
// dividend's low 16 bits as remainder.
std::uint32_t division(std::uint32_t dividend, std::uint32_t divisor);

#endif  // DIV_DIVSTREAM_DIVISION_H_
