// The trace's side of the textbook's two dividers, restoring and
// non-restoring (textbook.cc): their observers, their registers at the
// width asked for, and why their results differ.  trace.cc hands them
// their traces; nothing else uses this header.
#ifndef DIV_DIVTRACE_TRACE_TEXTBOOK_H_
#define DIV_DIVTRACE_TRACE_TEXTBOOK_H_

#include <vector>

#include "trace.h"

namespace trace {

// Runs t.method, a textbook divider, at t.width on t's operands.
void run_textbook(Trace& t);
std::vector<Register> textbook_layout(const Trace& t, Phase p);
std::vector<Register> textbook_start_layout(const Trace& t);
std::vector<Register> textbook_asks(const Trace& t, Phase p);
// The reasons of its summary row, `s` judged already.
void textbook_why(const Trace& t, SummaryRow& s);

}  // namespace trace

#endif  // DIV_DIVTRACE_TRACE_TEXTBOOK_H_
