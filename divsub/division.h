// Division of 16-bit values by repeated subtraction: the divisor is taken
// from the dividend as often as it fits, and the times are counted.
#ifndef DIV_DIVSUB_DIVISION_H_
#define DIV_DIVSUB_DIVISION_H_

#include <cstdint>

#include "../common/writer.h"

// Counts the quotient in *quotient itself and leaves the remainder in
// *remainder.  A divisor of 0 writes "Division impossible.\n" to the
// console and leaves both places as they were.
void division(std::uint16_t dividend, std::uint16_t divisor,
              std::uint16_t* quotient, std::uint16_t* remainder,
              dv::Writer& console);

#endif  // DIV_DIVSUB_DIVISION_H_
