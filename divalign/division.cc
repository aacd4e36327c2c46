/*
 * Instantiates the observed division with NoSteps, so plain and observed calls share one
 * algorithm.
 */
#include "division.h"

namespace divalign {

std::uint32_t divisionBinaire(std::uint32_t dividende, std::uint32_t diviseur,
                              dv::Writer& console) {
  dv::NoSteps none;
  return divisionBinaire_observed(dividende, diviseur, console, none);
}

}  // namespace divalign
