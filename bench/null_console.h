// A console writer for the routines that write on the console (divalign's
// remainder line, divsub's refusal): a real dv::Writer on the null device,
// so the benchmark pays what the program pays (formatting, buffering, one
// write per full buffer) and nothing reaches a screen.
#ifndef DIV_BENCH_NULL_CONSOLE_H_
#define DIV_BENCH_NULL_CONSOLE_H_

#include <fcntl.h>
#include <unistd.h>

#include "common/writer.h"

namespace dvbench {

struct NullConsole {
  NullConsole() : writer(::open("/dev/null", O_WRONLY), false) {}
  ~NullConsole() {
    writer.flush();
    ::close(writer.fd());
  }
  NullConsole(const NullConsole&) = delete;
  NullConsole& operator=(const NullConsole&) = delete;
  dv::Writer writer;
};

}  // namespace dvbench

#endif  // DIV_BENCH_NULL_CONSOLE_H_
