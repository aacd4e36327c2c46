#include "division.h"

namespace divsub {

void division(std::uint16_t dividend, std::uint16_t divisor,
              std::uint16_t* quotient, std::uint16_t* remainder,
              dv::Writer& console) {
  dv::NoSteps none;
  division_observed(dividend, divisor, quotient, remainder, console, none);
}

}  // namespace divsub
