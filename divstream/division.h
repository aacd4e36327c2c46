// Most-significant-bit-first long division on 16-bit registers, as a
// shift-and-subtract divide unit does it, with quotient and remainder
// handed back packed in one word.
#ifndef DIV_DIVSTREAM_DIVISION_H_
#define DIV_DIVSTREAM_DIVISION_H_

#include <cstdint>

#include "../common/steps.h"

namespace divstream {

// Returns the packed word: remainder in bits 31..16, quotient in bits
// 15..0.  Only the dividend's low 16 bits take part; the divisor takes
// part whole.  So every divisor from 1 up gives the exact division of
// the dividend modulo 65536, and divisor 0 gives quotient 65535 with the
// dividend's low 16 bits as remainder.
std::uint32_t division(std::uint32_t dividend, std::uint32_t divisor);

// The same division, each step shown to `steps` as step(bit index 15..0,
// remainder register before, the register compared (the dividend's bit in
// its bit 0), whether the divisor was subtracted, the register after, the
// quotient register after).
template <class Steps>
DV_ROUTINE std::uint32_t division_observed(std::uint32_t dividend,
                                           std::uint32_t divisor,
                                           Steps& steps) {
  std::uint16_t reste = 0;
  std::uint16_t quotient = 0;
  for (std::int32_t bit = 15; bit >= 0; --bit) {
    std::uint16_t before = reste;
    // Before the shift the register holds less than the dividend's bits
    // above this one, so no seventeenth bit is ever lost here.
    reste = static_cast<std::uint16_t>(reste << 1);
    reste = static_cast<std::uint16_t>(reste | ((dividend >> bit) & 1u));
    std::uint16_t compared = reste;
    // Compared at the divisor's full width: a divisor above 65535 must
    // never fit, which its low 16 bits alone could not tell.
    bool fits = static_cast<std::uint32_t>(reste) >= divisor;
    if (fits) {
      reste = static_cast<std::uint16_t>(reste - divisor);
      quotient = static_cast<std::uint16_t>(quotient | (1u << bit));
    }
    steps.step(bit, before, compared, fits, reste, quotient);
  }
  return (static_cast<std::uint32_t>(reste) << 16) | quotient;
}

}  // namespace divstream

// What divstream writes for each division.
inline constexpr char kDivstreamLine[] = "Division %u: %u / %u = %u reste %u\n";

#endif  // DIV_DIVSTREAM_DIVISION_H_
