// Division by aligning the divisor under the dividend and walking it back
// down, one bit position at a time.
#ifndef DIV_DIVALIGN_DIVISION_H_
#define DIV_DIVALIGN_DIVISION_H_

#include <cstdint>

#include "../common/steps.h"
#include "../common/writer.h"

// The routine's own line, and the program's line after it, on the console;
// the line the program logs instead of dividing by 0.
inline constexpr char kResteLine[] = "Reste : %u\n";
inline constexpr char kQuotientLine[] = "Quotient : %u\n";
inline constexpr char kZeroDivisorLine[] =
    "Erreur: La division ne peut pas etre zero.\n";

namespace divalign {

// Returns the quotient and writes "Reste : <remainder>\n" on the console:
// the remainder leaves the routine only as that line.  Exact for every
// 32-bit dividend and every divisor from 1 up.  A divisor of 0 gives
// quotient 4294967295 with the dividend as remainder.
std::uint32_t divisionBinaire(std::uint32_t dividende, std::uint32_t diviseur,
                              dv::Writer& console);

// The same division, shown to `steps`: each doubling of the alignment as
// doubled(doublings so far, divisor before, divisor after), then each
// position of the walk-down as tried(position, running remainder before,
// divisor there, whether it fitted, running remainder after, quotient
// after).
template <class Steps>
DV_ROUTINE std::uint32_t divisionBinaire_observed(std::uint32_t dividende,
                                                  std::uint32_t diviseur,
                                                  dv::Writer& console,
                                                  Steps& steps) {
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
    std::uint32_t before = diviseur;
    diviseur <<= 1;
    steps.doubled(decalage, before, diviseur);
    ++decalage;
  }
  --decalage;

  while (decalage >= 0) {
    std::uint32_t before = dividende;
    bool fits = dividende >= diviseur;
    if (fits) {
      dividende -= diviseur;
      quotient |= 1u << decalage;
    }
    steps.tried(decalage, before, diviseur, fits, dividende, quotient);
    diviseur >>= 1;
    --decalage;
  }

  console.format(kResteLine, dividende);
  return quotient;
}

}  // namespace divalign

#endif  // DIV_DIVALIGN_DIVISION_H_
