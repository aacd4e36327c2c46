// The two operands, read as divtrace's page reads them (trace/operand.h),
// each refusal naming the operand and what was typed.
#include <string>
#include <vector>

#include "../trace/operand.h"
#include "cli.h"

namespace cli {

namespace {

std::uint32_t operand(const std::string& typed, bool dividend, Lang lang) {
  bool fr = lang == Lang::Fr;
  std::string name(trace::term(
      dividend ? trace::Term::Dividend : trace::Term::Divisor, lang));
  std::uint32_t value = 0;
  switch (trace::parse_operand(typed, value)) {
    case trace::Parsed::Number:
      return value;
    case trace::Parsed::TooLarge:
      fail_usage(name + " " + quote(typed, lang) + (fr ? " : " : ": ") +
                     std::string(trace::term(trace::Term::TooLarge, lang)),
                 lang);
    case trace::Parsed::NotANumber:
    case trace::Parsed::Unfinished:
      break;
  }
  fail_usage(name + " " + quote(typed, lang) + (fr ? " : " : ": ") +
                 std::string(trace::term(trace::Term::NotANumber, lang)),
             lang);
}

}  // namespace

void read_operands(const std::vector<std::string>& operands, Lang lang,
                   std::uint32_t& dividend, std::uint32_t& divisor) {
  bool fr = lang == Lang::Fr;
  if (operands.size() < 2) {
    fail_usage(operands.empty()
                   ? (fr ? "il manque le dividende et le diviseur"
                         : "the dividend and the divisor are missing")
                   : (fr ? "il manque le diviseur" : "the divisor is missing"),
               lang);
  }
  if (operands.size() > 2) {
    fail_usage((fr ? "opérande en trop " : "one operand too many: ") +
                   quote(operands[2], lang),
               lang);
  }
  dividend = operand(operands[0], true, lang);
  divisor = operand(operands[1], false, lang);
}

}  // namespace cli
