/*
 * Carries a run from its first question to its exit. The ask functions read through the input
 * object, which calls before_wait ahead of each read, so prompts need no flush of their own. A
 * non-null report_name_ marks the report as open, and closing clears it, which keeps the failure
 * paths from closing it twice. The ways out all end in leave.
 */
#include "dialogue.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "console.h"
#include "message.h"
#include "sys.h"

namespace dv {

Dialogue::Dialogue(const char* program)
    : out(1, false), report(-1, true), in(0), program_(program) {
  sys::hold_standard_streams();
  sys::ignore_broken_pipe();
  // The input keeps this object's address for the hook, so the Dialogue must stay in place.
  in.on_wait(&Dialogue::before_wait, this);
}

bool Dialogue::open_report(const char* name) {
  int fd = sys::create(name);
  if (fd < 0) return false;
  report.set_fd(fd);
  report_name_ = name;
  return true;
}

void Dialogue::before_wait(void* self) {
  Dialogue* d = static_cast<Dialogue*>(self);
  if (d->report_name_ != nullptr && !d->report.flush())
    d->write_failed(d->report_name_, d->report.error());
  if (!d->out.flush()) d->write_failed(nullptr, d->out.error());
}

// A number too large is refused just like an answer without digits, and target is then left
// unchanged.
bool Dialogue::ask(Conv conv, std::uint32_t& target) {
  Got got = in.number(conv, target);
  if (got == Got::End) end_of_input();
  if (got == Got::Number) return true;
  refuse();
  return false;
}

bool Dialogue::ask_pair(Conv conv, Sep sep, std::uint32_t& first,
                        std::uint32_t& second) {
  Got got = in.pair(conv, sep, first, second);
  if (got == Got::End) end_of_input();
  if (got == Got::Number) return true;
  refuse();
  return false;
}

// Without digits target becomes 0, and the offending character stays unread until the caller calls
// refuse.
Got Dialogue::ask_extract(std::uint32_t& target) {
  Got got = in.extract(target);
  if (got == Got::End) end_of_input();
  return got;
}

void Dialogue::refuse() {
  if (!in.drop_line()) end_of_input();
}

void Dialogue::close_report() {
  if (report_name_ == nullptr) return;
  const char* name = report_name_;
  // Cleared before anything can fail, so that write_failed, called below, does not close the
  // descriptor again.
  report_name_ = nullptr;
  bool flushed = report.flush();
  int error = report.error();
  bool closed = sys::close(report.fd());
  // A failed flush keeps its own error, the earlier cause, even if closing fails too.
  if (flushed && !closed) error = errno;
  report.set_fd(-1);
  if (!flushed || !closed) write_failed(name, error);
}

void Dialogue::finish(int status) {
  close_report();
  if (!out.flush()) write_failed(nullptr, out.error());
  leave(status);
}

void Dialogue::cannot_create(const char* name) {
  // Saved first, since building the message may change errno.
  int error = errno;
  complain(program_, std::string("impossible de creer ") + name + ":", error);
  leave(1);
}

void Dialogue::end_of_input() {
  // What is finished is kept: the report is closed whole before leaving.
  close_report();
  out.flush();
  complain(program_, "fin de l'entree avant la fin du dialogue");
  leave(1);
}

void Dialogue::write_failed(const char* what, int error) {
  // The console may be what failed; the report still gets its results.
  if (what == nullptr) {
    // If this fails as well, the nested call reports the report's error and exits, so the
    // console's message is not printed.
    close_report();
  } else {
    out.flush();
  }
  // Still open only when the flush in before_wait failed; it is closed without another flush.
  if (report_name_ != nullptr) {
    sys::close(report.fd());
    report_name_ = nullptr;
  }
  complain(program_,
           std::string("erreur d'ecriture dans ") +
               (what != nullptr ? what : "la sortie standard") + ":",
           error != 0 ? error : EIO);
  leave(1);
}

void Dialogue::leave(int status) {
  // Last of all: the report is closed and every line written by now, so
  // the window held open shows the run's whole end.
  console::hold_window();
  std::exit(status);
}

}  // namespace dv
