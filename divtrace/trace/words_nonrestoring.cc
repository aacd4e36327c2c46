// The words of the non-restoring divider, which no program runs: a
// sentence for each step and for the correction, and its notes on the
// operands (its registers' names are among the others, in words.cc).  A is signed: its decimal value is
// written with its sign, a true minus sign as a learner reads it.
#include "words.h"

namespace trace {

namespace {

std::string signed_dec(const Row& r, const char* key) {
  const Field* f = r.field(key);
  return f != nullptr ? sdec(signed_value(*f)) : "";
}

bool negative(const Row& r, const char* key) {
  return (r[key] & 0x80000000u) != 0;
}

}  // namespace

std::string sdec(std::int64_t v) {
  if (v >= 0) return std::to_string(v);
  return "\u2212" + std::to_string(-v);
}

std::string_view textbook(Lang lang) {
  return lang == Lang::Fr ? "le diviseur des manuels, qu'aucun programme "
                            "n'exécute"
                          : "the textbook's divider, which no program runs";
}

std::string nonrestoring_says(const Row& r, Lang lang) {
  bool fr = lang == Lang::Fr;
  std::string m = dec(r["m"]);
  std::string before = signed_dec(r, "a_before");
  std::string after = signed_dec(r, "a_after");
  if (r.phase == Phase::Correct) {
    std::string q = dec(r["q_after"]);
    if (r["added"] != 0) {
      return say(fr ? "A = {0} < 0 : on ajoute M ({1}), A = {2} est le reste ; "
                      "Q = {3} est le quotient"
                    : "A = {0} < 0: add M ({1}), A = {2} is the remainder; "
                      "Q = {3} is the quotient",
                 {before, m, after, q});
    }
    return say(fr ? "A = {0} ≥ 0 : A est déjà le reste, rien à ajouter ; "
                    "Q = {1} est le quotient"
                  : "A = {0} ≥ 0: A is the remainder already, nothing to "
                    "add; Q = {1} is the quotient",
               {before, q});
  }
  std::string s = say(fr ? "A et Q décalés d'un bit à gauche, A = {0} ; "
                         : "A and Q shifted left one bit, A = {0}; ",
                      {signed_dec(r, "a_shifted")});
  s += negative(r, "a_before")
           ? say(fr ? "A valait {0} < 0 : on ajoute M ({1}) ; "
                    : "A was {0} < 0: add M ({1}); ",
                 {before, m})
           : say(fr ? "A valait {0} ≥ 0 : on soustrait M ({1}) ; "
                    : "A was {0} ≥ 0: subtract M ({1}); ",
                 {before, m});
  std::string bit = dec(static_cast<std::uint32_t>(r.bit));
  s += negative(r, "a_after")
           ? say(fr ? "A = {0} < 0 : le bit de quotient vaut 0 (bit {1} du "
                      "quotient, posé au bit 0 de Q)"
                    : "A = {0} < 0: the quotient bit is 0 (quotient bit {1}, "
                      "put at Q's bit 0)",
                 {after, bit})
           : say(fr ? "A = {0} ≥ 0 : le bit de quotient vaut 1 (bit {1} du "
                      "quotient, posé au bit 0 de Q)"
                    : "A = {0} ≥ 0: the quotient bit is 1 (quotient bit {1}, "
                      "put at Q's bit 0)",
                 {after, bit});
  return s;
}

void nonrestoring_notes(const Trace& t, Lang lang,
                        std::vector<std::string>& notes) {
  bool fr = lang == Lang::Fr;
  // Q and M take the operands' low 16 bits.
  const struct {
    std::uint32_t value;
    const char* fr;
    const char* en;
  } reduced[] = {
      {t.dividend,
       "Le dividende {0} dépasse 16 bits : Q n'en reçoit que les 16 bits "
       "bas ({1}).",
       "The dividend {0} has more than 16 bits: Q takes only its low 16 "
       "bits ({1})."},
      {t.divisor,
       "Le diviseur {0} dépasse 16 bits : M n'en garde que les 16 bits bas "
       "({1}).",
       "The divisor {0} has more than 16 bits: M keeps only its low 16 bits "
       "({1})."},
  };
  for (const auto& r : reduced) {
    if (r.value <= 0xFFFFu) continue;
    notes.push_back(
        say(fr ? r.fr : r.en, {dec(r.value), dec(r.value & 0xFFFFu)}));
  }
  if ((t.divisor & 0xFFFFu) == 0) {
    notes.push_back(
        fr ? "Diviseur nul : soustraire 0 ne change rien et A ne devient "
             "jamais négatif, donc tous les bits de quotient valent 1 et A "
             "finit égal au dividende."
           : "Zero divisor: subtracting 0 changes nothing and A never turns "
             "negative, so every quotient bit is 1 and A ends equal to the "
             "dividend.");
  }
}

}  // namespace trace
