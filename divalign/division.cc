#include "division.h"

std::uint32_t divisionBinaire(std::uint32_t dividende, std::uint32_t diviseur,
                              dv::Writer& console) {
  dv::NoSteps none;
  return divalign::divisionBinaire_observed(dividende, diviseur, console, none);
}
