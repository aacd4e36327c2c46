#include "words.h"

#include <utility>

#include "width.h"

namespace trace {

using textbook::low_bits;

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

std::string_view pick(const Pair& p, Lang lang) {
  return lang == Lang::Fr ? p.first : p.second;
}

// French takes the singular for 0 and 1, English for 1 alone.
bool plural(std::uint32_t n, Lang lang) {
  return lang == Lang::Fr ? n >= 2 : n != 1;
}

}  // namespace

std::string dec(std::uint32_t v) { return std::to_string(v); }

std::string say(std::string_view pattern,
                std::initializer_list<std::string> values) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}') {
      std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '0');
      if (n < values.size()) {
        out += values.begin()[n];
        i += 2;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string_view term(Term t, Lang lang) {
  static const Pair kTerms[] = {
      {"Division pas à pas", "Division step by step"},
      {"Opérandes", "Operands"},
      {"dividende", "dividend"},
      {"diviseur", "divisor"},
      {"{0} est lu comme {1} (modulo 2^32).",
       "{0} is read as {1} (modulo 2^32)."},
      {"{0} est lu comme {1}.", "{0} is read as {1}."},
      {"Méthode", "Method"},
      {"Départ", "Start"},
      {"Étape", "Step"},
      {"Doublement", "Doubling"},
      {"Position", "Position"},
      {"Soustraction", "Subtraction"},
      {"Alignement", "Alignment"},
      {"Redescente", "Walk-down"},
      {"Ce que fait l'étape", "What the step does"},
      {"Résultat", "Result"},
      {"quotient {0}, reste {1} (mot {2})",
       "quotient {0}, remainder {1} (word {2})"},
      {"quotient {0}, reste {1}", "quotient {0}, remainder {1}"},
      {"aucun", "none"},
      {"{0} écrit dans {1} :", "{0} writes to {1}:"},
      {"{0} écrit sur la console :", "{0} writes on the console:"},
      {"{0} redemande ces opérandes et n'écrit rien.",
       "{0} asks again for these operands and writes nothing."},
      {"… {0} soustractions non montrées (--all-steps les montre toutes) …",
       "… {0} subtractions left out (--all-steps shows them all) …"},
      {"Résumé", "Summary"},
      {"Quotient", "Quotient"},
      {"Reste", "Remainder"},
      {"Quotient exact", "Exact quotient"},
      {"Reste exact", "Exact remainder"},
      {"Pourquoi", "Why"},
      {"exact", "exact"},
      {"—", "—"},
      {"usage : divtrace [--method NOM]... [--width N] "
       "[--format text|markdown|csv|json|html] [--open] [--lang fr|en] "
       "[--all-steps] DIVIDENDE DIVISEUR",
       "usage: divtrace [--method NAME]... [--width N] "
       "[--format text|markdown|csv|json|html] [--open] [--lang fr|en] "
       "[--all-steps] DIVIDEND DIVISOR"},
      {"ce n'est pas un nombre", "not a number"},
      {"plus grand que 4294967295", "larger than 4294967295"},
      {"{0} est lu comme {1} par les méthodes signées ({2} bits en "
       "complément à deux).",
       "{0} is read as {1} by the signed methods ({2}-bit two's "
       "complement)."},
      {"Selon le langage", "By language"},
      {"{0} / {1} selon la convention de division :",
       "{0} / {1} by each convention of division:"},
      {"Convention", "Convention"},
      {"Qui divise ainsi", "Who divides so"},
      {"Le reste", "The remainder"},
  };
  return pick(kTerms[static_cast<int>(t)], lang);
}

std::string_view method_name(Method m, Lang lang) {
  static const Pair kNames[] = {
      {"Registre combiné de 32 bits : reste partiel et quotient côte à côte",
       "Combined 32-bit register: partial remainder and quotient side by "
       "side"},
      {"Division longue sur registres de 16 bits, résultat empaqueté",
       "Long division on 16-bit registers, packed result"},
      {"Alignement du diviseur sous le dividende, puis redescente",
       "Aligned shift: the divisor aligned under the dividend, then walked "
       "back down"},
      {"Soustractions répétées", "Repeated subtraction"},
      {"Division longue, quotient décalé, reste en paramètre de sortie",
       "Long division, quotient shifted in, remainder as out-parameter"},
      {"Division longue, bit de quotient posé à son rang",
       "Long division, quotient bit set at its index"},
      {"Division avec restauration : le diviseur des manuels, qu'aucun "
       "programme n'exécute",
       "Restoring division: the textbook's divider, which no program runs"},
      {"Division sans restauration : le diviseur des manuels, qu'aucun "
       "programme n'exécute",
       "Non-restoring division: the textbook's divider, which no program "
       "runs"},
      {"Division signée par les valeurs absolues : le diviseur des manuels, "
       "qu'aucun programme n'exécute",
       "Signed division by magnitudes: the textbook's divider, which no "
       "program runs"},
      {"Division signée en complément à deux : le diviseur des manuels, "
       "qu'aucun programme n'exécute",
       "Signed division in two's complement: the textbook's divider, which "
       "no program runs"},
      {"Par multiplication : diviseur constant, comme le font les "
       "compilateurs, ce qu'aucun programme n'exécute",
       "By multiplication: a constant divisor, as compilers do it, which no "
       "program runs"},
  };
  return pick(kNames[static_cast<int>(m)], lang);
}

std::string_view label(std::string_view key, Lang lang) {
  static const struct {
    std::string_view key;
    Pair words;
  } kLabels[] = {
      {"register", {"registre", "register"}},
      {"register_before", {"avant", "before"}},
      {"register_shifted", {"décalé", "shifted"}},
      {"divisor_shifted", {"diviseur décalé", "shifted divisor"}},
      {"register_after", {"après", "after"}},
      {"remainder", {"reste", "remainder"}},
      {"quotient", {"quotient", "quotient"}},
      {"divisor", {"diviseur", "divisor"}},
      {"dividend", {"dividende", "dividend"}},
      {"remainder_before", {"reste avant", "remainder before"}},
      {"remainder_compared", {"reste comparé", "remainder compared"}},
      {"remainder_after", {"reste après", "remainder after"}},
      {"quotient_after", {"quotient après", "quotient after"}},
      {"divisor_before", {"diviseur avant", "divisor before"}},
      {"divisor_after", {"diviseur doublé", "divisor doubled"}},
      {"dividend_before", {"dividende avant", "dividend before"}},
      {"dividend_after", {"dividende après", "dividend after"}},
      {"quotient_bit", {"bit de quotient", "quotient bit"}},
      // The textbook's dividers' A, Q and M.
      {"a", {"A (reste partiel)", "A (partial remainder)"}},
      {"q", {"Q (dividende)", "Q (dividend)"}},
      {"m", {"M (diviseur)", "M (divisor)"}},
      {"a_before", {"A avant", "A before"}},
      {"a_shifted", {"A décalé", "A shifted"}},
      {"q_shifted", {"Q décalé", "Q shifted"}},
      {"a_subtracted", {"A moins M", "A minus M"}},
      {"restored", {"M rajouté", "M added back"}},
      {"a_after", {"A après", "A after"}},
      {"q_after", {"Q après", "Q after"}},
      {"added", {"M ajouté", "M added"}},
      // The signed dividers'.
      {"dividend_sign", {"signe du dividende", "dividend's sign"}},
      {"divisor_sign", {"signe du diviseur", "divisor's sign"}},
      {"dividend_magnitude", {"|dividende|", "|dividend|"}},
      {"divisor_magnitude", {"|diviseur|", "|divisor|"}},
      {"quotient_magnitude", {"|quotient|", "|quotient|"}},
      {"remainder_magnitude", {"|reste|", "|remainder|"}},
      {"quotient_negated", {"quotient opposé", "quotient negated"}},
      {"remainder_negated", {"reste opposé", "remainder negated"}},
      {"q_before", {"Q avant", "Q before"}},
      {"corrected", {"corrigé", "corrected"}},
      // The division by a constant's.
      {"dividend_shifted", {"dividende décalé", "dividend shifted"}},
      {"multiplier", {"multiplicateur", "multiplier"}},
      {"high", {"moitié haute", "high half"}},
      {"low", {"moitié basse", "low half"}},
      {"difference", {"n − t", "n − t"}},
      {"halved", {"(n − t) ≫ 1", "(n − t) ≫ 1"}},
      {"sum", {"t + (n − t) ≫ 1", "t + (n − t) ≫ 1"}},
      {"before_shift", {"avant le décalage", "before the shift"}},
      {"product", {"quotient × diviseur", "quotient × divisor"}},
  };
  for (const auto& l : kLabels) {
    if (l.key == key) return pick(l.words, lang);
  }
  return key;
}

std::string says(const Trace& t, const Row& r, Lang lang) {
  bool fr = lang == Lang::Fr;
  if (is_signed(t.method)) return signed_says(t, r, lang);
  if (t.method == Method::Multiply) return multiply_says(t, r, lang);
  if (t.method == Method::Restoring) return restoring_says(r, lang);
  if (t.method == Method::NonRestoring) return nonrestoring_says(r, lang);
  switch (r.phase) {
    case Phase::Step: {
      std::string bit = dec(static_cast<std::uint32_t>(r.bit));
      bool fits = r["subtracted"] != 0;
      if (t.method == Method::Combined) {
        std::string high = dec(r["register_shifted"] >> 16);
        std::string divisor = dec(r["divisor_shifted"] >> 16);
        std::string s;
        if (r["bit_out"] != 0) {
          s = fr ? "le bit 31 (1) sort du registre et se perd ; "
                 : "bit 31 (1) falls out of the register and is lost; ";
        }
        s += say(fr ? "le bit {0} du dividende passe dans la moitié haute, "
                      "qui vaut {1} ; "
                    : "dividend bit {0} moves into the high half, now {1}; ",
                 {bit, high});
        s += fits ? say(fr ? "{0} ≤ {1} : on soustrait, le bit de quotient "
                             "vaut 1 (ajouté au bit 0)"
                           : "{0} ≤ {1}: subtract, the quotient bit is 1 "
                             "(added at bit 0)",
                        {divisor, high})
                  : say(fr ? "{0} > {1} : on ne soustrait pas, le bit de "
                             "quotient vaut 0 (bit 0)"
                           : "{0} > {1}: no subtraction, the quotient bit "
                             "is 0 (bit 0)",
                        {divisor, high});
        return s;
      }
      std::string compared = dec(r["remainder_compared"]);
      std::string divisor = dec(r["divisor"]);
      std::string s = say(fr ? "le bit {0} du dividende ({1}) entre dans le "
                               "reste, qui vaut {2} ; "
                             : "dividend bit {0} ({1}) enters the remainder, "
                               "now {2}; ",
                          {bit, dec(r["bit_in"]), compared});
      s += fits ? say(fr ? "{0} ≤ {1} : on soustrait, le bit de quotient "
                           "vaut 1"
                         : "{0} ≤ {1}: subtract, the quotient bit is 1",
                      {divisor, compared})
                : say(fr ? "{0} > {1} : on ne soustrait pas, le bit de "
                           "quotient vaut 0"
                         : "{0} > {1}: no subtraction, the quotient bit is 0",
                      {divisor, compared});
      if (t.method == Method::ShiftedIn) {
        s += fr ? " (il entre au bit 0 du quotient décalé)"
                : " (shifted in at bit 0 of the quotient)";
      } else {
        s += say(fr ? " (bit {0} du quotient)" : " (quotient bit {0})", {bit});
      }
      return s;
    }
    case Phase::Align:
      return say(fr ? "{0} ≤ {1} : on double le diviseur, qui devient {2}"
                    : "{0} ≤ {1}: double the divisor, now {2}",
                 {dec(r["divisor_before"]), dec(r["dividend"]),
                  dec(r["divisor_after"])});
    case Phase::Walk: {
      std::string pos = dec(static_cast<std::uint32_t>(r.bit));
      if (r["subtracted"] != 0) {
        return say(fr ? "position {0} : {1} ≤ {2} : on soustrait, il reste "
                        "{3} ; le bit {0} du quotient vaut 1"
                      : "position {0}: {1} ≤ {2}: subtract, {3} is left; "
                        "quotient bit {0} is 1",
                   {pos, dec(r["divisor"]), dec(r["remainder_before"]),
                    dec(r["remainder_after"])});
      }
      return say(fr ? "position {0} : {1} > {2} : on ne soustrait pas ; le "
                      "bit {0} du quotient vaut 0"
                    : "position {0}: {1} > {2}: no subtraction; quotient "
                      "bit {0} is 0",
                 {pos, dec(r["divisor"]), dec(r["remainder_before"])});
    }
    case Phase::Subtract:
      return say(fr ? "soustraction {0} : {1} − {2} = {3} ; le quotient "
                      "compte {0}"
                    : "subtraction {0}: {1} − {2} = {3}; the quotient "
                      "counts {0}",
                 {dec(r.number), dec(r["dividend_before"]), dec(r["divisor"]),
                  dec(r["dividend_after"])});
    default:  // the textbook's dividers', said above
      break;
  }
  return "";
}

std::vector<std::string> operand_notes(const Trace& t, Lang lang) {
  bool fr = lang == Lang::Fr;
  std::vector<std::string> notes;
  std::string dividend = dec(t.dividend);
  std::string divisor = dec(t.divisor);
  switch (t.method) {
    case Method::Combined:
      if (t.dividend > 0xFFFFu) {
        notes.push_back(
            say(fr ? "Le dividende {0} dépasse 16 bits : ses bits 31..16 ({1}) "
                     "commencent dans la moitié haute du registre, comme un "
                     "reste partiel."
                   : "The dividend {0} has more than 16 bits: its bits 31..16 "
                     "({1}) start in the register's high half, as a partial "
                     "remainder.",
                {dividend, dec(t.dividend >> 16)}));
      }
      if (t.divisor > 0xFFFFu) {
        notes.push_back(say(
            fr ? "Le diviseur {0} dépasse 16 bits : décalé de 16 places dans "
                 "un registre de 32 bits, il ne garde que ses 16 bits bas "
                 "({1})."
               : "The divisor {0} has more than 16 bits: shifted 16 places "
                 "in a 32-bit register, it keeps only its low 16 bits ({1}).",
            {divisor, dec(t.divisor & 0xFFFFu)}));
      }
      if ((t.divisor & 0xFFFFu) == 0) {
        notes.push_back(
            fr ? "Diviseur nul : aucune valeur n'est sous 0 et soustraire 0 "
                 "ne change rien, donc tous les bits de quotient valent 1."
               : "Zero divisor: nothing is below 0 and subtracting 0 changes "
                 "nothing, so every quotient bit is 1.");
      }
      break;
    case Method::Packed:
    case Method::ShiftedIn:
    case Method::InPlace:
      if (t.dividend > 0xFFFFu) {
        notes.push_back(say(
            fr ? "{0} entre comme {1}, ses 16 bits bas : les bits 31..16 du "
                 "dividende ne sont jamais lus."
               : "{0} enters as {1}, its low 16 bits: the dividend's bits "
                 "31..16 are never read.",
            {dividend, dec(t.dividend & 0xFFFFu)}));
      }
      if (t.divisor > 0xFFFFu) {
        notes.push_back(say(
            fr ? "Le diviseur {0} est comparé sur 32 bits : il dépasse tout "
                 "reste possible, aucun bit de quotient ne vaudra 1."
               : "The divisor {0} is compared at 32 bits: it exceeds any "
                 "possible remainder, so no quotient bit will be 1.",
            {divisor}));
      }
      if (t.divisor == 0) {
        notes.push_back(
            fr ? "Diviseur nul : chaque comparaison réussit et soustraire 0 "
                 "ne change rien, donc tous les bits de quotient valent 1."
               : "Zero divisor: every comparison succeeds and subtracting 0 "
                 "changes nothing, so every quotient bit is 1.");
      }
      break;
    case Method::Aligned:
      if (t.dividend >= 0x80000000u) {
        notes.push_back(say(
            fr ? "Le dividende {0} atteint 2^31 : l'alignement suit la règle "
                 "d'arrêt de notre routine, qui ne double jamais le diviseur "
                 "au point de perdre son bit 31."
               : "The dividend {0} is 2^31 or more: the alignment follows our "
                 "routine's own stop rule, which never doubles the divisor "
                 "so far that its bit 31 is lost.",
            {dividend}));
      }
      if (t.divisor == 0) {
        notes.push_back(
            fr ? "Diviseur nul : divalign le refuse avant de diviser. La "
                 "routine, si elle le recevait, donnerait 4294967295 et le "
                 "dividende comme reste, ainsi :"
               : "Zero divisor: divalign refuses it before dividing. Were "
                 "the routine given it, it would return 4294967295 with the "
                 "dividend as remainder, as follows:");
      }
      break;
    case Method::Subtract:
      for (std::uint32_t v : {t.dividend, t.divisor}) {
        if (v > 0xFFFFu) {
          notes.push_back(say(fr ? "divsub lit les opérandes avec %hu : {0} "
                                   "devient {1}, ses 16 bits bas."
                                 : "divsub reads the operands with %hu: {0} "
                                   "becomes {1}, its low 16 bits.",
                              {dec(v), dec(v & 0xFFFFu)}));
        }
      }
      break;
    case Method::Restoring:
    case Method::NonRestoring:
      textbook_notes(t, lang, notes);
      break;
    case Method::Magnitudes:
    case Method::TwosComplement:
      signed_notes(t, lang, notes);
      break;
    case Method::Multiply:
      multiply_notes(t, lang, notes);
      break;
  }
  if ((t.method == Method::Combined || t.method == Method::ShiftedIn) &&
      !accepted(t.method, t.dividend, t.divisor)) {
    notes.push_back(say(
        fr ? "{0} refuse ces opérandes (dividende de 0 à 65535, diviseur de 1 "
             "à 65535) et les redemande : la trace montre ce que la routine "
             "en ferait."
           : "{0} refuses these operands (dividend 0 to 65535, divisor 1 to "
             "65535) and asks again: the trace shows what the routine would "
             "make of them.",
        {t.method == Method::Combined ? "divbatch (divslash)" : "divtotal"}));
  }
  return notes;
}

std::string after_phase(const Trace& t, Phase p, Lang lang) {
  bool fr = lang == Lang::Fr;
  if (p == Phase::Align) {
    std::string k = dec(t.doublings);
    std::string doublings(plural(t.doublings, lang)
                              ? (fr ? "doublements" : "doublings")
                              : (fr ? "doublement" : "doubling"));
    switch (t.stop) {
      case Trace::Stop::Exceeds:
        return say(fr ? "{0} > {1} : l'alignement s'arrête après {2} {3} ; "
                        "la redescente part de la position {2}."
                      : "{0} > {1}: the alignment stops after {2} {3}; the "
                        "walk-down starts at position {2}.",
                   {dec(t.aligned), dec(t.dividend), k, doublings});
      case Trace::Stop::TopBit:
        return say(fr ? "Le bit 31 du diviseur {0} vaut 1 : un doublement de "
                        "plus le ferait sortir du registre de 32 bits, donc "
                        "notre routine s'arrête là, après {1} {2} ; la "
                        "redescente part de la position {1}."
                      : "Bit 31 of the divisor {0} is set: one more doubling "
                        "would shift it out of the 32-bit register, so our "
                        "routine stops here, after {1} {2}; the walk-down "
                        "starts at position {1}.",
                   {dec(t.aligned), k, doublings});
      case Trace::Stop::MostDoublings:
        return say(fr ? "{0} doublements, le plus qu'un quotient de 32 bits "
                        "peut demander : notre routine s'arrête là (un "
                        "diviseur nul ne grandit jamais)."
                      : "{0} doublings, the most a 32-bit quotient can need: "
                        "our routine stops here (a zero divisor never grows).",
                   {k});
      case Trace::Stop::None:
        break;
    }
    return "";
  }
  if (p == Phase::Subtract && t.method == Method::Subtract) {
    if (!t.quotient) {
      return fr ? "Diviseur nul : la routine écrit « Division impossible. » "
                  "et ne calcule rien."
                : "Zero divisor: the routine writes \"Division impossible.\" "
                  "and computes nothing.";
    }
    return say(fr ? "{0} < {1} : plus rien à soustraire ; le quotient est "
                    "{2}, le reste {0}."
                  : "{0} < {1}: nothing more to subtract; the quotient is "
                    "{2}, the remainder {0}.",
               {dec(*t.remainder), dec(t.divisor & 0xFFFFu), dec(*t.quotient)});
  }
  return "";
}

std::string why(Why w, const Trace& t, Lang lang) {
  bool fr = lang == Lang::Fr;
  const auto width = static_cast<std::uint32_t>(t.width);
  if (is_signed(t.method)) return signed_why(w, t, lang);
  switch (w) {
    case Why::DividendReduced:
      return say(fr ? "dividende réduit à ses {1} bits bas ({0})"
                    : "dividend reduced to its low {1} bits ({0})",
                 {dec(t.dividend & low_bits(t.width)), dec(width)});
    case Why::OperandsReduced:
      return fr ? "opérandes lus sur 16 bits (%hu)"
                : "operands read as 16 bits (%hu)";
    case Why::DivisorReduced:
      return say(fr ? "diviseur réduit à ses {1} bits bas ({0})"
                    : "divisor reduced to its low {1} bits ({0})",
                 {dec(t.divisor & low_bits(t.width)), dec(width)});
    case Why::DivisorZero:
      if (is_textbook(t.method)) {
        return say(fr ? "diviseur 0 : {0} bits de quotient à 1 ({1}), le "
                        "dividende ({2}) pour reste"
                      : "divisor 0: {0} quotient bits of 1 ({1}), the "
                        "dividend ({2}) as remainder",
                   {dec(width), dec(low_bits(t.width)),
                    dec(t.dividend & low_bits(t.width))});
      }
      return t.method == Method::Aligned
                 ? (fr ? "diviseur 0 : la routine donnerait 4294967295"
                       : "divisor 0: the routine would give 4294967295")
                 : (fr ? "diviseur 0 : quotient 65535"
                       : "divisor 0 gives 65535");
    case Why::NoResult:
      return fr ? "diviseur 0 : « Division impossible. », aucun résultat"
                : "divisor 0: \"Division impossible.\", no result";
    case Why::BitLost:
      return fr ? "un bit sorti du registre de 32 bits"
                : "a bit shifted out of the 32-bit register";
    case Why::QuotientTooWide:
      return fr ? "le quotient ne tient pas sur 16 bits"
                : "the quotient does not fit in 16 bits";
    case Why::Refused:
      if (t.method == Method::Aligned) {
        return fr ? "le programme refuse un diviseur nul et s'arrête"
                  : "the program refuses a zero divisor and stops";
      }
      return fr ? "le programme redemande ces opérandes"
                : "the program asks again for these operands";
    case Why::OtherOperands:
      return say(fr ? "sur {0} bits, les diviseurs des manuels divisent "
                      "d'autres opérandes que les programmes"
                    : "at {0} bits, the textbook's dividers divide other "
                      "operands than the programs",
                 {dec(width)});
    case Why::Overflow:  // the signed dividers', above
      break;
    case Why::NoConstant:
      return fr ? "diviseur 0 : aucun multiplicateur, pas de résultat"
                : "divisor 0: no multiplier, no result";
  }
  return "";
}

}  // namespace trace
