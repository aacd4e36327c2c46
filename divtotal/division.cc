#include "division.h"

namespace divtotal {

std::uint32_t division(std::uint32_t dividend, std::uint32_t divisor,
                       std::uint32_t& remainder) {
  dv::NoSteps none;
  return division_observed(dividend, divisor, remainder, none);
}

}  // namespace divtotal
