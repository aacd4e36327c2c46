#include "division.h"

void division(std::uint16_t dividend, std::uint16_t divisor,
              std::uint16_t* quotient, std::uint16_t* remainder,
              dv::Writer& console) {
  // Nothing could ever be taken away: the loop below would not end.
  if (divisor == 0) {
    console.put("Division impossible.\n");
    return;
  }
  *quotient = 0;
  *remainder = 0;
  // The dividend only falls and stays at or above 0, so the count stays
  // within 16 bits (65535 passes at most, for 65535 by 1).
  while (dividend >= divisor) {
    dividend = static_cast<std::uint16_t>(dividend - divisor);
    *quotient = static_cast<std::uint16_t>(*quotient + 1);
  }
  *remainder = dividend;
}
