#include "division.h"

namespace divtotal {

std::uint32_t division(std::uint32_t dividend, std::uint32_t divisor,
                       std::uint32_t& remainder) {
  std::uint32_t quotient = 0;
  remainder = 0;
  // Bit 15 first: sixteen steps whatever the operands, so the remainder
  // stays below twice the divisor (or 65536) and never needs a 33rd bit.
  for (std::int32_t i = 15; i >= 0; --i) {
    remainder = (remainder << 1) | ((dividend >> i) & 1u);
    quotient <<= 1;
    if (remainder >= divisor) {
      remainder -= divisor;
      quotient |= 1u;
    }
  }
  return quotient;
}

}  // namespace divtotal
