// divslash: a batch of divisions typed as a/b, numbered from 0, with a
// message for every refused pair; results in reponse.txt only.
#include <cstdint>

#include "../common/dialogue.h"
#include "../divbatch/division.h"

namespace {

constexpr dv::Format kRecord(kDivslashLine);

}  // namespace

int main() {
  // Static, not on the stack: its buffers take over half a megabyte.
  static dv::Dialogue d("divslash");
  if (!d.open_report("reponse.txt")) {
    // Its own message, on the console as ever; but not a success.
    d.out.put("Error! Impossible d'ouvrir le fichier!");
    d.finish(1);
  }

  std::uint32_t read = 0;
  do {
    d.out.put(" \n Veuillez entrer le nombre de division a faire :");
  } while (!d.ask(dv::Conv::I, read));
  std::uint16_t count = static_cast<std::uint16_t>(read & 0xFFFFu);

  for (std::uint32_t k = 0; k < count;) {
    d.out.put(
        " \n Veuillez entrer la ou les divisions a faire sous le format "
        "a/b:\n");
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    if (d.ask_pair(dv::Conv::I, {'/', false}, a, b) && a <= 65535 && b != 0 &&
        b <= 65535) {
      std::uint32_t word = divbatch::division(a, b);
      d.report.format<kRecord>(k, a, b, word & 0xFFFFu, word >> 16);
      ++k;
    } else {
      d.out.put(
          "\nNombre entre invalide, il doit etre entre 0 et 65535, "
          "recommencez");
    }
  }
  d.close_report();
  d.finish(0);
}
