// Division by aligning the divisor under the dividend and walking it back
// down, one bit position at a time.
#ifndef DIV_DIVALIGN_DIVISION_H_
#define DIV_DIVALIGN_DIVISION_H_

#include <cstdint>

#include "../common/writer.h"

// Returns the quotient and writes "Reste : <remainder>\n" on the console:
// the remainder leaves the routine only as that line.  Exact for every
// 32-bit dividend and every divisor from 1 up.  A divisor of 0 gives
// quotient 4294967295 with the dividend as remainder.
std::uint32_t divisionBinaire(std::uint32_t dividende, std::uint32_t diviseur,
                              dv::Writer& console);

#endif  // DIV_DIVALIGN_DIVISION_H_
