// The words of a trace, in French (the programs' language) or English:
// names of methods and registers, and the sentence that says what each
// step did.  Numbers in sentences are decimal, as a learner reads them.
#ifndef DIV_DIVTRACE_TRACE_WORDS_H_
#define DIV_DIVTRACE_TRACE_WORDS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "trace.h"

namespace trace {

enum class Lang { Fr, En };

// The words that stand alone: headings, column names, short phrases.
enum class Term {
  Title,     // the document's title
  Operands,  // "Opérandes"
  Dividend,
  Divisor,
  Typed,   // "{0} est lu comme {1} (modulo 2^32)", after a "-"
  ReadAs,  // "{0} est lu comme {1}.": 0b1000, 0x64, 010, +5
  Method,
  Start,
  Step,
  Doubling,
  Position,
  Subtraction,
  Alignment,
  WalkDown,
  Does,         // "Ce que fait l'étape"
  Result,       // "Résultat"
  ResultWord,   // "quotient {0}, reste {1} (mot {2})"
  ResultPlain,  // "quotient {0}, reste {1}"
  ResultNone,
  Writes,         // "{0} écrit dans {1} :"
  WritesConsole,  // "{0} écrit sur la console :"
  AsksAgain,      // "{0} redemande ces opérandes : il n'écrit rien."
  Left,           // "… {0} soustractions non montrées ..."
  Summary,
  Quotient,
  Remainder,
  ExactQuotient,
  ExactRemainder,
  Why,
  Same,        // "exact"
  None,        // "—"
  Usage,       // the usage line
  NotANumber,  // why an operand is refused
  TooLarge,
  ReadAsSigned,   // "{0} est lu comme {1} par les méthodes signées ..."
  Conventions,    // "Selon le langage"
  ConventionsOf,  // "{0} / {1} selon la convention de division :"
  Convention,
  Who,   // "Qui divise ainsi"
  Rule,  // "Le reste"
};
std::string_view term(Term t, Lang lang);

// "{0}", "{1}", ... of the pattern replaced by the values in turn.
std::string say(std::string_view pattern,
                std::initializer_list<std::string> values);
std::string dec(std::uint32_t v);

std::string_view method_name(Method m, Lang lang);
// The register's (or field's) name.
std::string_view label(std::string_view key, Lang lang);

// What the row's step did, in one sentence.
std::string says(const Trace& t, const Row& r, Lang lang);
// The operands as the routine receives them, where that is not plain.
std::vector<std::string> operand_notes(const Trace& t, Lang lang);
// After the rows of a phase: why the alignment stopped, how the
// subtractions ended.  Empty when there is nothing to say.
std::string after_phase(const Trace& t, Phase p, Lang lang);
// A reason of the summary, for that trace.
std::string why(Why w, const Trace& t, Lang lang);

// A signed value in decimal, a negative one after a minus sign (U+2212).
std::string sdec(std::int64_t v);

// The textbook's dividers' words (words_textbook.cc): what a row did,
// their notes on the operands and the width.
// "the textbook's divider, which no program runs", said in its summary row.
std::string_view textbook(Lang lang);
// "what compilers do, which no program runs", said of the division by a
// constant where the others say textbook().
std::string_view compilers(Lang lang);
std::string restoring_says(const Row& r, Lang lang);
std::string nonrestoring_says(const Row& r, Lang lang);
void textbook_notes(const Trace& t, Lang lang, std::vector<std::string>& notes);

// The signed dividers' words (words_signed.cc): what a row did, their
// notes on how they read the operands, a reason of their summary row.
std::string signed_says(const Trace& t, const Row& r, Lang lang);
void signed_notes(const Trace& t, Lang lang, std::vector<std::string>& notes);
std::string signed_why(Why w, const Trace& t, Lang lang);
// The division by a constant's words (words_multiply.cc): what a row did,
// the compiler's choice and why it is exact.
std::string multiply_says(const Trace& t, const Row& r, Lang lang);
void multiply_notes(const Trace& t, Lang lang, std::vector<std::string>& notes);
// An operand as typed, with its sign: -7 typed is -7, not 4294967289.
std::int64_t typed_value(std::uint32_t value, const Typed& typed);

// What a method cost (words_operations.cc): the line under its result;
// the summary table's title and column names (title, method, shifts,
// comparisons, subtractions, additions, negations, arithmetic) and a
// row's counts.
// Negations and multiplications are said only where a method traced makes
// them: the signed dividers, the division by a constant.
struct OperationsSaid {
  bool negations = false, multiplications = false;
};
OperationsSaid operations_said(const std::vector<Trace>& traces);
// One method's, for the line under its result: the trace taken as it is,
// not copied into a list of one (divsub's are 65,535 rows).
OperationsSaid operations_said(const Trace& t);
std::string operations_line(const Operations& ops, Lang lang,
                            const OperationsSaid& said);
std::vector<std::string> operations_head(Lang lang, const OperationsSaid& said);
std::vector<std::string> operations_cells(const Operations& ops,
                                          const OperationsSaid& said);

}  // namespace trace

#endif  // DIV_DIVTRACE_TRACE_WORDS_H_
