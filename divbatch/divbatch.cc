// divbatch: a batch of divisions typed as a/b, results in reponse.txt,
// which is shown to the user at the end.
#include <cstdint>

#include "../common/dialogue.h"
#include "../common/opener.h"
#include "division.h"

namespace {

constexpr dv::Format kRecord(kDivbatchLine);

}  // namespace

int main() {
  // Static, not on the stack: its buffers take over half a megabyte.
  static dv::Dialogue d("divbatch");
  if (!d.open_report("reponse.txt")) d.cannot_create("reponse.txt");

  d.out.put("Entrer le nombre de division a effectuer\n");
  std::uint32_t n = 0;
  while (!d.ask(dv::Conv::I, n) || n < 1 || n > 65535)
    d.out.put(
        "Entree invalide. Entrer un nombre de division entre 1 et 65535.\n");

  d.out.put(
      "Entrer la ou les divisions a effectuer de la facon suivante: a/b\n");
  for (std::uint32_t k = 1; k <= n; ++k) {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    // A pair out of range, or no pair at all, is read again in silence.
    while (!d.ask_pair(dv::Conv::I, {'/', true}, a, b) || a > 65535 || b == 0 ||
           b > 65535) {
    }
    std::uint32_t word = divbatch::division(a, b);
    d.report.format<kRecord>(k, a, b, word & 0xFFFFu, word >> 16);
  }

  // The viewer must find the report complete: close before showing it.
  d.close_report();
  d.out.flush();
  dv::show_report("reponse.txt");
  d.finish(0);
}
