// The words of what a method costs: the line under its result and the
// summary's table of operations.
#include "words.h"

namespace trace {

namespace {

// French takes the singular for 0 and 1, English for 1 alone.
std::string counted(std::uint32_t n, std::string_view one,
                    std::string_view many, Lang lang) {
  bool plural = lang == Lang::Fr ? n >= 2 : n != 1;
  return dec(n) + " " + std::string(plural ? many : one);
}

}  // namespace

OperationsSaid operations_said(const Trace& t) {
  return {is_signed(t.method), t.method == Method::Multiply};
}

OperationsSaid operations_said(const std::vector<Trace>& traces) {
  OperationsSaid said;
  for (const Trace& t : traces) {
    const OperationsSaid its = operations_said(t);
    said.negations = said.negations || its.negations;
    said.multiplications = said.multiplications || its.multiplications;
  }
  return said;
}

std::string operations_line(const Operations& ops, Lang lang,
                            const OperationsSaid& said) {
  bool fr = lang == Lang::Fr;
  std::string counts =
      counted(ops.shifts, fr ? "décalage" : "shift",
              fr ? "décalages" : "shifts", lang) +
      ", " +
      counted(ops.comparisons, fr ? "comparaison" : "comparison",
              fr ? "comparaisons" : "comparisons", lang) +
      ", " +
      counted(ops.subtractions, fr ? "soustraction" : "subtraction",
              fr ? "soustractions" : "subtractions", lang) +
      ", " + counted(ops.additions, "addition", "additions", lang);
  if (said.negations) {
    counts += ", " + counted(ops.negations, "négation",
                             fr ? "négations" : "negations", lang);
  }
  if (said.multiplications) {
    counts += ", " + counted(ops.multiplications, "multiplication",
                             "multiplications", lang);
  }
  return say(fr ? "Opérations : {0} ; {1} arithmétiques."
                : "Operations: {0}; {1} arithmetic.",
             {counts, dec(ops.arithmetic())});
}

std::vector<std::string> operations_head(Lang lang,
                                         const OperationsSaid& said) {
  bool fr = lang == Lang::Fr;
  std::vector<std::string> head = {fr ? "Opérations" : "Operations",
                                   fr ? "Méthode" : "Method",
                                   fr ? "Décalages" : "Shifts",
                                   fr ? "Comparaisons" : "Comparisons",
                                   fr ? "Soustractions" : "Subtractions",
                                   "Additions"};
  if (said.negations) head.emplace_back(fr ? "Négations" : "Negations");
  if (said.multiplications) head.emplace_back("Multiplications");
  head.emplace_back(fr ? "Arithmétiques" : "Arithmetic");
  return head;
}

std::vector<std::string> operations_cells(const Operations& ops,
                                          const OperationsSaid& said) {
  std::vector<std::string> cells = {dec(ops.shifts), dec(ops.comparisons),
                                    dec(ops.subtractions), dec(ops.additions)};
  if (said.negations) cells.push_back(dec(ops.negations));
  if (said.multiplications) cells.push_back(dec(ops.multiplications));
  cells.push_back(dec(ops.arithmetic()));
  return cells;
}

}  // namespace trace
