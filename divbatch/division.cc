/*
 * Passes division_observed a dv::NoSteps observer, so both forms share one loop.
 */
#include "division.h"

namespace divbatch {

std::uint32_t division(std::uint32_t dividend, std::uint32_t divisor) {
  dv::NoSteps none;
  return division_observed(dividend, divisor, none);
}

}  // namespace divbatch
