// divprompt: a batch of divisions with a prompt for each operand, the
// operands divided as typed, the results in resultats.txt only.
#include <cstdint>

#include "../common/dialogue.h"
#include "../common/sys.h"
#include "division.h"

namespace {

constexpr dv::Format kDividend(
    "Division %d: Entrez le dividende (entre 0 et 65535) : ");
constexpr dv::Format kDivisor(
    "Division %d: Entrez le diviseur (entre 1 et 65535) : ");
constexpr dv::Format kRecord(divprompt::kDivpromptLine);

// Asks the question (a format taking the division number) until the
// answer holds a number.
template <const dv::Format& Prompt>
std::uint32_t ask_value(dv::Dialogue& d, std::int32_t i) {
  std::uint32_t value = 0;
  do {
    d.out.format<Prompt>(i);
  } while (!d.ask(dv::Conv::U, value));
  return value;
}

}  // namespace

int main() {
  // Static, not on the stack: its buffers take over half a megabyte.
  static dv::Dialogue d("divprompt");
  if (!d.open_report("resultats.txt")) {
    // Exactly these bytes, with no line end: nothing else is printed.
    static const char kMessage[] = "Erreur lors de l'ouverture du fichier.";
    dv::sys::write_all(2, kMessage, sizeof kMessage - 1);
    d.finish(1);
  }

  // The accented letters are spelled as their UTF-8 bytes so that the
  // compiler's execution character set cannot change them.
  std::uint32_t read = 0;
  do {
    d.out.put("Entrez le nombre de divisions \xC3\xA0 effectuer : ");
  } while (!d.ask(dv::Conv::D, read));
  std::int32_t count = static_cast<std::int32_t>(read);

  // Counting the divisions done rather than testing i <= count keeps the
  // number from stepping past 2147483647 when the count is that large.
  std::uint32_t todo = count > 0 ? static_cast<std::uint32_t>(count) : 0;
  for (std::uint32_t done = 0; done < todo; ++done) {
    std::int32_t i = static_cast<std::int32_t>(done + 1);
    // No range check: out-of-range operands are divided and written as
    // typed.
    std::uint32_t dividend = ask_value<kDividend>(d, i);
    std::uint32_t divisor = ask_value<kDivisor>(d, i);
    std::uint32_t remainder = 0;
    std::uint32_t quotient = divprompt::division(dividend, divisor, remainder);

    d.report.format<kRecord>(i, dividend, divisor, quotient, remainder);
  }

  d.close_report();
  d.out.put(
      "Les r\xC3\xA9sultats ont \xC3\xA9t\xC3\xA9 \xC3\xA9"
      "crits dans le "
      "fichier 'resultats.txt'.\n");
  d.finish(0);
}
