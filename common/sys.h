// The little of the operating system the programs need: unbuffered reads
// and writes on descriptors, and creating a report file.  Everything above
// this layer is the same code on Windows and POSIX systems.
#ifndef DIV_COMMON_SYS_H_
#define DIV_COMMON_SYS_H_

#include <cstddef>

namespace dv {
namespace sys {

// Reads at most n bytes; returns the count, 0 at end of input, -1 on error.
long read(int fd, char* buf, std::size_t n);

// Writes all n bytes, resuming after partial writes and interruptions.
// To a Windows console, the UTF-8 text they spell (console.h).
// Returns false (errno set) when the system refuses.
bool write_all(int fd, const char* p, std::size_t n);

// Creates the file, or empties it if it exists, for writing.  The bytes
// written reach the file unchanged: line ends are the writer's business,
// so a report is the same bytes on every platform.  Returns -1 (errno
// set) on failure.
int create(const char* name);

// Returns false (errno set) when the close reports a failure.
bool close(int fd);

// Stops a vanished reader of standard output from killing the program
// with a signal: the failed write is then reported like any other.
void ignore_broken_pipe();

// Occupies standard input, output and error where the program was
// started without them, so that the report file never takes their
// numbers: the console's text would land in the report.  What stands in
// refuses the stream's use (reads of the stand-in for standard input and
// writes to the others fail) and so behaves as the missing stream would.
void hold_standard_streams();

}  // namespace sys
}  // namespace dv

#endif  // DIV_COMMON_SYS_H_
