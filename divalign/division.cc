#include "division.h"

std::uint32_t divisionBinaire(std::uint32_t dividende, std::uint32_t diviseur,
                              dv::Writer& console) {
  // Unsigned rather than signed: for dividends of 2^31 and more the
  // quotient's top bit can be set.
  std::uint32_t quotient = 0;
  std::int32_t decalage = 1;

  // Doubling stops before the divisor's top bit would fall out of the
  // word: a wrapped divisor would give a wrong result, or reach 0 and
  // never stop.  Stopped there, the divisor is at least 2^31, so the
  // walk-down still starts with a remainder below twice the divisor.
  // The 31 doublings a 32-bit quotient can need at most are also what
  // ends the alignment of a divisor of 0, which fits under any dividend
  // and never grows; the walk-down then takes 0 at all 32 positions.
  while (diviseur <= dividende && (diviseur & 0x80000000u) == 0 &&
         decalage <= 31) {
    diviseur <<= 1;
    ++decalage;
  }
  --decalage;

  while (decalage >= 0) {
    if (dividende >= diviseur) {
      dividende -= diviseur;
      quotient |= 1u << decalage;
    }
    diviseur >>= 1;
    --decalage;
  }

  console.format("Reste : %u\n", dividende);
  return quotient;
}
