// Shows a finished report to the user in the desktop's viewer for text
// documents, the way "start <file>" does from Windows' command interpreter.
#ifndef DIV_COMMON_OPENER_H_
#define DIV_COMMON_OPENER_H_

namespace dv {

// On Windows: the command interpreter call "start <name>", waited for as
// the interpreter returns at once.  Elsewhere: the desktop's opener
// (xdg-open, or open on macOS) found through PATH, run in the current
// folder with its output silenced and not waited for; on Linux only when
// a graphical session is there.  The outcome is never looked at: the
// report is complete whether or not a viewer shows it.
//
// name must be a constant of the program: it reaches a command line.
void show_report(const char* name);

}  // namespace dv

#endif  // DIV_COMMON_OPENER_H_
