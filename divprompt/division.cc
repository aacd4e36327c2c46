#include "division.h"

namespace divprompt {

std::uint32_t division(std::uint32_t dividend, std::uint32_t divisor,
                       std::uint32_t& remainder) {
  std::uint32_t quotient = 0;
  remainder = 0;
  // Bit 15 first: sixteen steps whatever the operands, so the remainder
  // stays below twice the divisor (or 65536) and never needs a 33rd bit.
  for (std::int32_t n = 15; n >= 0; --n) {
    remainder = (remainder << 1) | ((dividend >> n) & 1u);
    if (!(divisor > remainder)) {
      remainder -= divisor;
      quotient |= 1u << n;
    }
  }
  return quotient;
}

}  // namespace divprompt
