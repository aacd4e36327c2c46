// Shows a finished file to the user in the desktop's application for its
// kind (a text viewer for a report, a browser for a page), the way
// "start <file>" does from Windows' command interpreter.
#ifndef DIV_COMMON_OPENER_H_
#define DIV_COMMON_OPENER_H_

namespace dv {

// True for a name that no command interpreter reads as anything but a
// file name: letters, digits, '.', '-' and '_' only, not starting with
// '-' or '.' (an opener would take a leading '-' for an option).
bool plain_file_name(const char* name);

// On Windows: the command interpreter call "start <name>", waited for as
// the interpreter returns at once.  Elsewhere: the desktop's opener
// (xdg-open, or open on macOS) found through PATH, run in the current
// folder with its output silenced and not waited for; on Linux only when
// a graphical session is there.  The outcome is never looked at: the
// file is complete whether or not an application shows it.
//
// name is a file in the current folder, and it reaches a command line:
// one that is not a plain_file_name is never shown.
void show_report(const char* name);

}  // namespace dv

#endif  // DIV_COMMON_OPENER_H_
