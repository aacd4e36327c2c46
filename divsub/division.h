// Division of 16-bit values by repeated subtraction: the divisor is taken
// from the dividend as often as it fits, and the times are counted.
#ifndef DIV_DIVSUB_DIVISION_H_
#define DIV_DIVSUB_DIVISION_H_

#include <cstdint>

#include "../common/steps.h"
#include "../common/writer.h"

// What the routine says of a zero divisor, and the program's result line.
inline constexpr char kImpossible[] = "Division impossible.\n";
inline constexpr char kDivsubLine[] = "%hu / %hu = %hu, reste = %hu\n";

namespace divsub {

// Counts the quotient in *quotient itself and leaves the remainder in
// *remainder.  A divisor of 0 writes "Division impossible.\n" to the
// console and leaves both places as they were.
void division(std::uint16_t dividend, std::uint16_t divisor,
              std::uint16_t* quotient, std::uint16_t* remainder,
              dv::Writer& console);

// The same division, each subtraction shown to `steps` as step(quotient
// counted so far, dividend before, dividend after).
template <class Steps>
DV_ROUTINE void division_observed(std::uint16_t dividend, std::uint16_t divisor,
                                  std::uint16_t* quotient,
                                  std::uint16_t* remainder, dv::Writer& console,
                                  Steps& steps) {
  // Nothing could ever be taken away: the loop below would not end.
  if (divisor == 0) {
    console.put(kImpossible);
    return;
  }
  *quotient = 0;
  *remainder = 0;
  // The dividend only falls and stays at or above 0, so the count stays
  // within 16 bits (65535 passes at most, for 65535 by 1).
  while (dividend >= divisor) {
    std::uint16_t before = dividend;
    dividend = static_cast<std::uint16_t>(dividend - divisor);
    *quotient = static_cast<std::uint16_t>(*quotient + 1);
    steps.step(*quotient, before, dividend);
  }
  *remainder = dividend;
}

}  // namespace divsub

#endif  // DIV_DIVSUB_DIVISION_H_
