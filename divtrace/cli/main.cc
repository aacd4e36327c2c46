// divtrace: how each of the programs' routines divides two numbers, step
// by step, from the very code the programs run.
//
//   divtrace [--method NAME]... [--width N] [--format FORMAT] [--open]
//            [--lang fr|en] [--all-steps] DIVIDEND DIVISOR
//
// The options are read in options.cc, the operands in operands.cc, and
// the trace written out in output.cc; this file only wires them.
#include <cstdint>

#include "../../common/console.h"
#include "../../common/sys.h"
#include "cli.h"

namespace {

int run(int argc, char** argv) {
  cli::Lang lang = cli::language(argc, argv);
  cli::Request request;
  if (!cli::read_request(argc, argv, lang, request)) return 0;
  std::uint32_t dividend = 0, divisor = 0;
  cli::read_operands(request.operands, lang, dividend, divisor);

  // The page's tables keep divsub's first and last ten subtractions
  // whatever is asked: its size must not grow with the trace, and its
  // step-through shows every one.
  bool every = request.all_steps && (request.format == cli::Format::Text ||
                                     request.format == cli::Format::Markdown);
  trace::Document doc = trace::make_document(
      request.operands[0], request.operands[1], dividend, divisor,
      request.methods, lang, every, request.width);
  if (request.open) return cli::open_page(doc);
  return cli::write_out(doc, request.format);
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  try {
    status = run(argc, argv);
  } catch (const cli::Usage& refused) {
    dv::sys::write_all(2, refused.line.data(), refused.line.size());
    status = 2;
  }
  // Every way out.  Started by a double-click, divtrace has a console
  // window of its own, which would close before its lines could be read.
  dv::console::hold_window();
  return status;
}
