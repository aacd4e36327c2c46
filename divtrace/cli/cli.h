// The command line's pieces: main.cc wires them.  Each refusal of the
// command line is thrown as a Usage, which main writes once everything
// made for the command line is gone.
#ifndef DIV_DIVTRACE_CLI_CLI_H_
#define DIV_DIVTRACE_CLI_CLI_H_

#include <cstdint>
#include <string>
#include <vector>

#include "../trace/trace.h"
#include "../trace/words.h"
#include "../writers/render.h"

namespace cli {

using trace::Lang;

// The program's name in front of its messages (message.h).
inline constexpr char kProgram[] = "divtrace";

// A command line refused: its line is written by main, once every object
// made for the command line is gone (a leak checker sees none left).
struct Usage {
  std::string line;
};

[[noreturn]] void fail_usage(const std::string& what, Lang lang);
// « text » in French, "text" in English.
std::string quote(const std::string& s, Lang lang);

// The language asked for, looked up before the command line is parsed so
// that --help and the messages about the command line speak it too.
Lang language(int argc, char** argv);

enum class Format { Text, Markdown, Csv, Json, Html };

// What a command line asks for (options.cc).
struct Request {
  Format format = Format::Text;
  bool open = false;
  bool all_steps = false;
  // Each once, in the programs' order.
  std::vector<trace::Method> methods;
  // The textbook's dividers' width, 2 to 16.
  int width = trace::kDefaultWidth;
  // As typed, however many there were.
  std::vector<std::string> operands;
};
// Reads the command line into `request`.  False when it asked for the
// help or the version, already written.
bool read_request(int argc, char** argv, Lang lang, Request& request);

// The two operands as numbers (operands.cc): refuses missing, extra and
// unreadable ones.
void read_operands(const std::vector<std::string>& operands, Lang lang,
                   std::uint32_t& dividend, std::uint32_t& divisor);

// The document to standard output in the format, or (--open) the page to
// a file shown in the browser (output.cc).  The exit status.
int write_out(const trace::Document& doc, Format format);
int open_page(const trace::Document& doc);

}  // namespace cli

#endif  // DIV_DIVTRACE_CLI_CLI_H_
