// The frame every program's dialogue runs in: the console, the report file
// and the ways a run can end early.  The rules it keeps for all programs:
//  - the console and the report are flushed only when the program is about
//    to wait for input, so a killed program has every finished result in
//    its report while a batch piped in at once pays no call per division;
//  - an answer with no number is refused by dropping the rest of its line,
//    and the caller asks again;
//  - the end of input ends the run with status 1, the report closed with
//    every finished result in it and one line on standard error;
//  - a report that cannot be written is never passed off as a success;
//  - a console window made for the program alone is held open at the end
//    until Enter is pressed (console.h).
#ifndef DIV_COMMON_DIALOGUE_H_
#define DIV_COMMON_DIALOGUE_H_

#include <cstdint>

#include "input.h"
#include "writer.h"

namespace dv {

class Dialogue {
 public:
  // program names the program in its messages on standard error.
  explicit Dialogue(const char* program);
  Dialogue(const Dialogue&) = delete;
  Dialogue& operator=(const Dialogue&) = delete;

  // Creates or empties the report file.  False (errno kept) on failure,
  // with nothing printed: each program has its own words for that.
  bool open_report(const char* name);

  // Reads one answer.  True with the target set when it holds a number;
  // false when it was refused, its line already dropped.  At the end of
  // input these do not return.
  bool ask(Conv conv, std::uint32_t& target);
  bool ask_pair(Conv conv, Sep sep, std::uint32_t& first,
                std::uint32_t& second);
  // Stream extraction; returns what it found (never End) without
  // dropping anything.
  Got ask_extract(std::uint32_t& target);
  // Drops the rest of a refused answer's line.
  void refuse();

  // Flushes and closes the report.  A failure is reported and ends the
  // run with status 1.
  void close_report();

  // The usual ends of a run; the report must already be closed.
  [[noreturn]] void finish(int status);
  // "<program>: impossible de creer <name>: <cause>", status 1.
  [[noreturn]] void cannot_create(const char* name);
  [[noreturn]] void end_of_input();

  Writer out;
  Writer report;
  Input in;

 private:
  static void before_wait(void* self);
  [[noreturn]] void write_failed(const char* what, int error);
  [[noreturn]] void leave(int status);

  const char* program_;
  const char* report_name_ = nullptr;
};

}  // namespace dv

#endif  // DIV_COMMON_DIALOGUE_H_
