#include "console.h"

#include <cerrno>

#ifdef _WIN32
#include <cstring>
#include <cwchar>

#include <io.h>
#include <windows.h>
#endif

namespace dv {
namespace console {

std::size_t Utf16::convert(const char*& p, const char* end, Unit* out,
                           std::size_t room) {
  std::size_t n = 0;
  auto put = [&](std::uint32_t c) {
    if (c >= 0x10000) {
      c -= 0x10000;
      out[n++] = static_cast<Unit>(0xD800 + (c >> 10));
      out[n++] = static_cast<Unit>(0xDC00 + (c & 0x3FF));
      return;
    }
    if (c == '\n') out[n++] = u'\r';
    out[n++] = static_cast<Unit>(c);
  };
  // No byte gives more than two units.
  while (p != end && room - n >= 2) {
    unsigned char b = static_cast<unsigned char>(*p);
    if (needed_ > 0) {
      bool fits = b >= lowest_ && b <= highest_;
      lowest_ = 0x80;
      highest_ = 0xBF;
      if (!fits) {
        // The character broke off: its replacement, then this byte
        // read anew as the start of what follows.
        needed_ = 0;
        put(0xFFFD);
        continue;
      }
      ++p;
      code_ = (code_ << 6) | (b & 0x3Fu);
      if (--needed_ == 0) put(code_);
      continue;
    }
    ++p;
    // The ranges of well-formed UTF-8: no overlong form, no surrogate,
    // nothing above U+10FFFF.
    if (b < 0x80) {
      put(b);
    } else if (b >= 0xC2 && b <= 0xDF) {
      needed_ = 1;
      code_ = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
      needed_ = 2;
      code_ = b & 0x0Fu;
      if (b == 0xE0) lowest_ = 0xA0;
      if (b == 0xED) highest_ = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      needed_ = 3;
      code_ = b & 0x07u;
      if (b == 0xF0) lowest_ = 0x90;
      if (b == 0xF4) highest_ = 0x8F;
    } else {
      put(0xFFFD);
    }
  }
  return n;
}

#ifdef _WIN32

// The characters go through the console's wide-character interface.  The
// other way, switching the console's code page to UTF-8 for the run,
// changes a setting that the console shares with the shell that started
// the program: it would have to be put back on every way out, and a
// program ended by Ctrl-C, by its window being closed or by the task
// manager never gets to do it.  Written as characters, nothing of the
// console is ever changed, so nothing has to be put back.

namespace {

HANDLE handle_of(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

bool console_handle(HANDLE h) {
  DWORD mode = 0;
  return GetConsoleMode(h, &mode) != 0;
}

// A conversion for each standard stream, so that a character cut between
// two writes of one stream is finished by the next write of that stream.
Utf16 standard_streams[3];

}  // namespace

bool is_console(int fd) { return console_handle(handle_of(fd)); }

bool write(int fd, const char* p, std::size_t n) {
  HANDLE console = handle_of(fd);
  Utf16 other;
  Utf16& text = fd >= 0 && fd <= 2 ? standard_streams[fd] : other;
  const char* end = p + n;
  Unit units[4096];
  while (p != end) {
    std::size_t count =
        text.convert(p, end, units, sizeof units / sizeof *units);
    for (std::size_t done = 0; done < count;) {
      DWORD wrote = 0;
      if (!WriteConsoleW(console, units + done,
                         static_cast<DWORD>(count - done), &wrote, nullptr) ||
          wrote == 0) {
        errno = EIO;
        return false;
      }
      done += wrote;
    }
  }
  return true;
}

void hold_window() {
  HANDLE in = handle_of(0);
  HANDLE out = handle_of(1);
  // Started from cmd, PowerShell or a terminal, the console lists that
  // shell too, and its window stays.  With input or output redirected the
  // program serves a script, which must never be left waiting.
  DWORD ids[2];
  if (!console_handle(in) || !console_handle(out) ||
      GetConsoleProcessList(ids, 2) != 1) {
    return;
  }
  // Keys typed ahead of the dialogue's end (a pasted batch longer than
  // the count) must not close the window before its last lines are read.
  FlushConsoleInputBuffer(in);
  static const char kLine[] =
      "\nAppuyez sur Entr\xC3\xA9"
      "e pour fermer cette fen\xC3\xAAtre.";
  CONSOLE_SCREEN_BUFFER_INFO screen;
  bool line_start = GetConsoleScreenBufferInfo(out, &screen) != 0 &&
                    screen.dwCursorPosition.X == 0;
  const char* line = line_start ? kLine + 1 : kLine;
  if (!write(1, line, std::strlen(line))) return;
  wchar_t keys[64];
  DWORD got = 0;
  while (ReadConsoleW(in, keys, 64, &got, nullptr) && got > 0) {
    if (std::wmemchr(keys, L'\r', got) != nullptr ||
        std::wmemchr(keys, L'\n', got) != nullptr) {
      return;
    }
  }
}

#else

bool write(int, const char*, std::size_t) {
  errno = ENOTTY;
  return false;
}

void hold_window() {}

#endif

}  // namespace console
}  // namespace dv
