// divtotal: a batch of divisions typed as "dividend divisor", each result
// shown on the console and kept in resultats.txt, and the sums of the
// quotients and remainders shown at the end.
#include <cstdint>

#include "../common/dialogue.h"
#include "division.h"

namespace {

constexpr dv::Format kPrompt(
    "Division %d : Entrez le dividende ( 0 - 65535 ) et le diviseur "
    "( 1 - 65535 ) separes par un espace : ");
constexpr dv::Format kResult(divtotal::kDivtotalLine);
// The file's layout differs from the console's: two spaces before "="
// and "reste", and a space after each line end.
constexpr dv::Format kRecord(divtotal::kDivtotalRecord);

}  // namespace

int main() {
  // Static, not on the stack: its buffers take over half a megabyte.
  static dv::Dialogue d("divtotal");
  if (!d.open_report("resultats.txt")) {
    // Its own message, on the console; the status says it failed.
    d.out.put("Erreur lors de l'ouverture du fichier ! ! ! \n");
    d.finish(1);
  }

  std::uint32_t read = 0;
  do {
    d.out.put("Entrez le nombre de divisions a effectuer : \t ");
  } while (!d.ask(dv::Conv::D, read));
  std::int32_t count = static_cast<std::int32_t>(read);

  // The sums wrap modulo 2^32 on purpose: that is the totals line users
  // know.
  std::uint32_t total_quotient = 0;
  std::uint32_t total_remainder = 0;
  // Counting the divisions done rather than testing i <= count keeps the
  // number from stepping past 2147483647 when the count is that large.
  std::uint32_t todo = count > 0 ? static_cast<std::uint32_t>(count) : 0;
  for (std::uint32_t done = 0; done < todo; ++done) {
    std::int32_t i = static_cast<std::int32_t>(done + 1);
    std::uint32_t dividend = 0;
    std::uint32_t divisor = 0;
    for (;;) {
      d.out.format<kPrompt>(i);
      if (d.ask_pair(dv::Conv::U, {0, true}, dividend, divisor) &&
          dividend <= 65535 && divisor != 0 && divisor <= 65535)
        break;
      d.out.put("Les valeurs doivent respecter les contraintes... \n");
    }
    std::uint32_t remainder = 0;
    std::uint32_t quotient = divtotal::division(dividend, divisor, remainder);

    d.out.format<kResult>(i, dividend, divisor, quotient, remainder);
    d.report.format<kRecord>(i, dividend, divisor, quotient, remainder);

    total_quotient += quotient;
    total_remainder += remainder;
  }

  // The totals are for the console only.
  d.out.format("RESULTAT FINAL : Quotient = %u \t \t Reste = %u \n",
               total_quotient, total_remainder);
  d.close_report();
  d.out.put(
      "Les resultats ont ete enregistres dans le fichier 'resultats.txt'. \n");
  d.finish(0);
}
