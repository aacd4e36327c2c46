// The page's module: divtrace's own trace, words and writers, compiled to
// WebAssembly, so that the page traces any division typed into it with the
// code divtrace runs.  The script writes the typed operands into the
// module's memory, asks for the division, and reads back the title, the
// division's HTML and its JSON document.
#include <cstddef>
#include <string>
#include <vector>

#include "../../trace/operand.h"
#include "../../writers/render.h"

#define DV_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

std::string typed[2];
// 0 the title, 1 the division's part of the page as an outline (each
// method's tables left out), 2 the JSON document, then each method's
// tables, in order.
std::vector<std::string> parts;

}  // namespace

// Room for `size` bytes of the typed dividend (0) or divisor (1), UTF-8.
DV_EXPORT("operand") char* operand(int which, std::size_t size) {
  std::string& s = typed[which != 0 ? 1 : 0];
  s.assign(size, '\0');
  return s.data();
}

// Reads the operands as divtrace reads them and, when both are numbers,
// traces them with the methods whose bits are set in `methods` (bit i for
// kMethods[i]; none means the programs' six), in French (0) or English
// (1), the textbook's dividers at `width` bits (2 to 16; anything else,
// and any width when neither is asked for, is 16, so that the document is
// the command line's without --width).  Returns how each operand read, a
// trace::Parsed each: the dividend's in bits 0-1, the divisor's in bits
// 2-3.
DV_EXPORT("divide") int divide(unsigned methods, int lang, int width) {
  std::uint32_t value[2] = {0, 0};
  int read = 0;
  bool numbers = true;
  for (int i = 0; i < 2; ++i) {
    trace::Parsed p = trace::parse_operand(typed[i], value[i]);
    read |= static_cast<int>(p) << (2 * i);
    numbers = numbers && p == trace::Parsed::Number;
  }
  std::vector<std::string>().swap(parts);
  if (!numbers) return read;
  std::vector<trace::Method> chosen;
  for (std::size_t i = 0; i < std::size(trace::kMethods); ++i) {
    if ((methods >> i) & 1u) chosen.push_back(trace::kMethods[i]);
  }
  if (chosen.empty()) {
    chosen.assign(std::begin(trace::kProgramMethods),
                  std::end(trace::kProgramMethods));
  }
  if (width < trace::kMinWidth || width > trace::kMaxWidth) {
    width = trace::kDefaultWidth;
  }
  trace::Document doc = trace::make_document(
      typed[0], typed[1], value[0], value[1], chosen,
      lang != 0 ? trace::Lang::En : trace::Lang::Fr, false, width);
  trace::HtmlDivision division = trace::html_division(doc);
  parts.push_back(std::move(division.title));
  parts.push_back(division.outline());
  parts.push_back(trace::json_document(doc));
  for (std::string& steps : division.steps) parts.push_back(std::move(steps));
  return read;
}

// How many parts the last division has: none when it was refused.
DV_EXPORT("parts") std::size_t part_count() { return parts.size(); }

DV_EXPORT("part") const char* part(std::size_t which) {
  return which < parts.size() ? parts[which].data() : "";
}

DV_EXPORT("part_size") std::size_t part_size(std::size_t which) {
  return which < parts.size() ? parts[which].size() : 0;
}
