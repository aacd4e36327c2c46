// divalign: one division by aligned shifting; operands and quotient in
// Untitled1.txt, remainder and quotient on the console.
#include <cstdint>
#include <cstdio>

#include "../common/dialogue.h"
#include "division.h"

int main() {
  // Static, not on the stack: its buffers take over half a megabyte.
  static dv::Dialogue d("divalign");
  if (!d.open_report("Untitled1.txt")) {
    // The system's own words for the cause, as perror gives them.
    std::perror("Error opening file");
    d.finish(1);
  }

  // Each operand is logged as soon as it is read, before any division.
  std::uint32_t dividende = 0;
  // "65355" in both prompts is the program's own: docs/errors.md, Kept on
  // purpose.
  do {
    d.out.put("Entrer le dividende (0 a 65355) : ");
  } while (!d.ask(dv::Conv::U, dividende));
  d.report.format("Dividende : %u\n", dividende);

  std::uint32_t diviseur = 0;
  do {
    d.out.put("Entrer le diviseur (0 a 65355) : ");
  } while (!d.ask(dv::Conv::U, diviseur));
  d.report.format("Diviseur : %u\n", diviseur);

  if (diviseur == 0) {
    d.report.put(kZeroDivisorLine);
    d.close_report();
    d.finish(1);
  }

  std::uint32_t result = divalign::divisionBinaire(dividende, diviseur, d.out);
  d.report.format(kQuotientLine, result);
  d.out.format(kQuotientLine, result);
  d.close_report();
  d.finish(0);
}
