#include "division.h"

std::uint32_t division(std::uint32_t dividend, std::uint32_t divisor) {
  dv::NoSteps none;
  return divbatch::division_observed(dividend, divisor, none);
}
