#include "division.h"

std::uint32_t division(std::uint32_t dividend, std::uint32_t divisor) {
  std::uint16_t reste = 0;
  std::uint16_t quotient = 0;
  for (std::int32_t bit = 15; bit >= 0; --bit) {
    // Before the shift the register holds less than the dividend's bits
    // above this one, so no seventeenth bit is ever lost here.
    reste = static_cast<std::uint16_t>(reste << 1);
    reste = static_cast<std::uint16_t>(reste | ((dividend >> bit) & 1u));
    // Compared at the divisor's full width: a divisor above 65535 must
    // never fit, which its low 16 bits alone could not tell.
    if (static_cast<std::uint32_t>(reste) >= divisor) {
      reste = static_cast<std::uint16_t>(reste - divisor);
      quotient = static_cast<std::uint16_t>(quotient | (1u << bit));
    }
  }
  return (static_cast<std::uint32_t>(reste) << 16) | quotient;
}
