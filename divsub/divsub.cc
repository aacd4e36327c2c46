// divsub: one division of two 16-bit values, on the console only.
#include <cstdint>

#include "../common/dialogue.h"
#include "division.h"

int main() {
  // Static, not on the stack: its buffers take over half a megabyte.
  static dv::Dialogue d("divsub");

  // %hu keeps the low 16 bits of what was typed: the stored value is
  // what is divided and shown.
  std::uint32_t typed = 0;
  // "devidende" and "deviseur" are the program's own spellings:
  // docs/errors.md, Kept on purpose.
  do {
    d.out.put("Saisissez le devidende (entre 0 et 65535) : ");
  } while (!d.ask(dv::Conv::HU, typed));
  std::uint16_t dividende = static_cast<std::uint16_t>(typed);
  do {
    d.out.put("Saisissez le deviseur (entre 0 et 65535) : ");
  } while (!d.ask(dv::Conv::HU, typed));
  std::uint16_t diviseur = static_cast<std::uint16_t>(typed);

  std::uint16_t quotient = 0;
  std::uint16_t reste = 0;
  divsub::division(dividende, diviseur, &quotient, &reste, d.out);
  // After "Division impossible." there is no result to show: the routine
  // computed none.
  if (diviseur != 0) {
    d.out.format(kDivsubLine, dividende, diviseur, quotient, reste);
  }
  d.finish(0);
}
