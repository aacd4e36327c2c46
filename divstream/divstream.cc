// divstream: a batch of divisions read number by number, results in
// solution.txt only.
#include <cstdint>

#include "../common/dialogue.h"
#include "division.h"

namespace {

constexpr dv::Format kPrompt(
    "Entrez le dividende et le diviseur pour la division %u: ");
constexpr dv::Format kRecord(kDivstreamLine);

}  // namespace

int main() {
  // Static, not on the stack: its buffers take over half a megabyte.
  static dv::Dialogue d("divstream");
  if (!d.open_report("solution.txt")) d.cannot_create("solution.txt");

  d.out.put("Entrez le nombre de divisions a effectuer: ");
  std::uint32_t n = 0;
  // A count with no digits reads as 0, and one too large is no count at
  // all: either way the batch is empty, never 4294967295 divisions.
  if (d.ask_extract(n) != dv::Got::Number) n = 0;

  // Counted before the work, so that division 4294967295 is the last one
  // and the number never wraps round to 0.
  for (std::uint32_t k = 0; k < n;) {
    ++k;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    for (;;) {
      d.out.format<kPrompt>(k);
      if (d.ask_extract(a) == dv::Got::Number &&
          d.ask_extract(b) == dv::Got::Number)
        break;
      // What was typed is not a pair of numbers: neither half is used.
      d.refuse();
    }
    std::uint32_t word = divstream::division(a, b);
    // The operands are written whole, as typed, even where the routine
    // used only the dividend's low 16 bits.
    d.report.format<kRecord>(k, a, b, word & 0xFFFFu, word >> 16);
  }

  d.close_report();
  d.finish(0);
}
