// The Windows console as a person meets it.  The programs write UTF-8,
// but a console shows bytes in its own code page ("Ã©" for "é"), so on a
// console they write the characters instead; and a console window made
// for the program alone (a double-click in Explorer) would close the
// moment the program ends, before anyone could read its last lines.
// Elsewhere (POSIX systems, pipes, files) nothing here changes a byte.
#ifndef DIV_COMMON_CONSOLE_H_
#define DIV_COMMON_CONSOLE_H_

#include <cstddef>
#include <cstdint>

namespace dv {
namespace console {

#ifdef _WIN32
using Unit = wchar_t;
#else
using Unit = char16_t;  // so that the conversion is tested everywhere
#endif

// Turns UTF-8 into the UTF-16 a console takes, piece by piece as a writer
// hands its buffer over: a character cut between two pieces is finished
// by the next one.  Each "\n" becomes "\r\n", as the C runtime's text mode
// writes it.  A byte that cannot stand where it is becomes U+FFFD.
class Utf16 {
 public:
  // Converts from p towards end into out, which has room for room units
  // (at least 2); returns the units written and moves p past the bytes
  // used.  Stops early only when out is full.
  std::size_t convert(const char*& p, const char* end, Unit* out,
                      std::size_t room);

 private:
  std::uint32_t code_ = 0;
  int needed_ = 0;  // continuation bytes still to come
  unsigned char lowest_ = 0x80;
  unsigned char highest_ = 0xBF;
};

// Whether fd is a Windows console; never on other systems.
#ifdef _WIN32
bool is_console(int fd);
#else
inline bool is_console(int) { return false; }
#endif

// Writes UTF-8 text to a console (is_console(fd)) as its characters.
// Returns false (errno set) when the console refuses.
bool write(int fd, const char* p, std::size_t n);

// Called on every way out of a program that ends by itself.  When the
// console window was made for this program alone, shows
// "Appuyez sur Entrée pour fermer cette fenêtre." and waits for Enter (or
// for the window to be closed).  Otherwise, and on other systems, does
// nothing.
void hold_window();

}  // namespace console
}  // namespace dv

#endif  // DIV_COMMON_CONSOLE_H_
