// Puts a program of the Windows build in front of a real console, as a
// person meets it, for tests/console.py: it types on the console's
// keyboard (console input events) and reads back the characters the
// screen shows (the console's screen buffer), not the bytes of a pipe.
//
//   div_console_driver [--codepage N] MODE PROGRAM [IN OUT]
//
// MODE is where the program runs:
//   alone       a console of its own, as Explorer starts a program: the
//               driver makes it and leaves it to the program, keeping
//               handles to its screen and keyboard
//   shared      the driver's console, which the driver stays in, as a
//               program started from cmd
//   redirected  a console of its own, but standard input from the file IN
//               and standard output and error to the file OUT
// --codepage sets the console's code pages before the program starts.
//
// Commands come on standard input, one a line; each gets one line back:
//   expect TEXT  "ok" once the screen shows TEXT after what the last
//                expect found, or "fail SCREEN" (all shown since) after
//                ten seconds
//   type TEXT    "ok" once each character is typed: "\n" is Enter, other
//                control characters are Ctrl with their letter (Ctrl+C,
//                Ctrl+Z)
//   running      "ok" when the program has not ended half a second later
//   end          "status N" once the program has ended, or "fail running"
//                (and the program is ended) after twenty seconds
//   screen       "screen SCREEN": the whole screen
//   unchanged    "ok" when the console's code pages and modes are still
//                what they were before the program started (shared only:
//                the code pages are seen from inside the console)
// TEXT and SCREEN are UTF-8, with "\\" for a backslash and "\n" for a line
// end.  The screen is its rows down to the cursor, each without its
// trailing spaces, the cursor's row up to the cursor.
//
// When its input ends the driver ends the program, if it still runs.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

HANDLE g_commands;
HANDLE g_answers;

std::wstring widen(const std::string& s) {
  std::wstring w(s.size(), L'\0');
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()),
                              &w[0], static_cast<int>(w.size()));
  w.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return w;
}

std::string narrow(const std::wstring& w) {
  std::string s(w.size() * 3, '\0');
  int n =
      WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()),
                          &s[0], static_cast<int>(s.size()), nullptr, nullptr);
  s.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return s;
}

std::string escape(const std::wstring& w) {
  std::string out;
  for (char c : narrow(w)) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::wstring unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      ++i;
      out += s[i] == 'n' ? '\n' : s[i];
    } else {
      out += s[i];
    }
  }
  return widen(out);
}

void answer(const std::string& line) {
  std::string all = line + "\n";
  DWORD done = 0;
  WriteFile(g_answers, all.data(), static_cast<DWORD>(all.size()), &done,
            nullptr);
}

// One command line, without its line end; false at the end of input.
bool command(std::string& line) {
  line.clear();
  for (;;) {
    char c;
    DWORD got = 0;
    if (!ReadFile(g_commands, &c, 1, &got, nullptr) || got == 0)
      return !line.empty();
    if (c == '\n') return true;
    if (c != '\r') line += c;
  }
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "div_console_driver: %s (error %lu)\n", what,
               GetLastError());
  std::exit(2);
}

HANDLE open_console(const char* name, bool inherit) {
  SECURITY_ATTRIBUTES sa = {static_cast<DWORD>(sizeof sa), nullptr, inherit};
  HANDLE h = CreateFileA(name, GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING,
                         0, nullptr);
  if (h == INVALID_HANDLE_VALUE) fail(name);
  return h;
}

HANDLE open_file(const char* name, DWORD access, DWORD how) {
  SECURITY_ATTRIBUTES sa = {static_cast<DWORD>(sizeof sa), nullptr, TRUE};
  HANDLE h = CreateFileA(name, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                         how, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) fail(name);
  return h;
}

struct Settings {
  UINT output_cp, input_cp;
  DWORD input_mode, output_mode;
  bool operator==(const Settings& o) const {
    return output_cp == o.output_cp && input_cp == o.input_cp &&
           input_mode == o.input_mode && output_mode == o.output_mode;
  }
};

Settings settings(HANDLE keyboard, HANDLE screen) {
  Settings s = {GetConsoleOutputCP(), GetConsoleCP(), 0, 0};
  GetConsoleMode(keyboard, &s.input_mode);
  GetConsoleMode(screen, &s.output_mode);
  return s;
}

std::string describe(const Settings& s) {
  char text[120];
  std::snprintf(text, sizeof text,
                "output cp %u, input cp %u, input mode %lx, output mode %lx",
                s.output_cp, s.input_cp, s.input_mode, s.output_mode);
  return text;
}

std::wstring read_screen(HANDLE screen) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(screen, &info)) return L"";
  std::wstring all;
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
    DWORD got = 0;
    ReadConsoleOutputCharacterW(
        screen, &row[0], static_cast<DWORD>(info.dwSize.X), {0, y}, &got);
    row.resize(got);
    if (y == info.dwCursorPosition.Y) {
      row.resize(static_cast<std::size_t>(info.dwCursorPosition.X));
    } else {
      row.erase(row.find_last_not_of(L' ') + 1);
      row += L'\n';
    }
    all += row;
  }
  return all;
}

void press(HANDLE keyboard, wchar_t ch, WORD key, DWORD modifiers) {
  INPUT_RECORD events[2] = {};
  for (int i = 0; i < 2; ++i) {
    events[i].EventType = KEY_EVENT;
    KEY_EVENT_RECORD& k = events[i].Event.KeyEvent;
    k.bKeyDown = i == 0;
    k.wRepeatCount = 1;
    k.wVirtualKeyCode = key;
    k.uChar.UnicodeChar = ch;
    k.dwControlKeyState = modifiers;
  }
  DWORD written = 0;
  if (!WriteConsoleInputW(keyboard, events, 2, &written)) fail("typing");
}

void type(HANDLE keyboard, const std::wstring& text) {
  for (wchar_t c : text) {
    if (c == L'\n') {
      press(keyboard, L'\r', VK_RETURN, 0);
    } else if (c >= 1 && c <= 26) {
      press(keyboard, c, static_cast<WORD>('A' + c - 1), LEFT_CTRL_PRESSED);
    } else {
      press(keyboard, c, 0, 0);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Kept before any console call: attaching a console may replace them.
  g_commands = GetStdHandle(STD_INPUT_HANDLE);
  g_answers = GetStdHandle(STD_OUTPUT_HANDLE);

  int arg = 1;
  UINT codepage = 0;
  if (arg + 1 < argc && std::strcmp(argv[arg], "--codepage") == 0) {
    codepage = static_cast<UINT>(std::atoi(argv[arg + 1]));
    arg += 2;
  }
  if (argc - arg != 2 && argc - arg != 4) {
    std::fprintf(stderr,
                 "usage: div_console_driver [--codepage N] alone|shared|"
                 "redirected PROGRAM [IN OUT]\n");
    return 2;
  }
  std::string mode = argv[arg];
  std::string program = argv[arg + 1];
  bool shared = mode == "shared";
  bool redirected = mode == "redirected";
  if ((redirected != (argc - arg == 4)) ||
      (!shared && !redirected && mode != "alone")) {
    fail("unknown mode, or files without redirected");
  }

  // Every mode starts from a console of the driver's making: it can set
  // the console up before the program starts and keep handles to its
  // screen and keyboard without being attached to it.
  FreeConsole();
  if (!AllocConsole()) fail("no console");
  HANDLE keyboard = open_console("CONIN$", shared);
  HANDLE screen = open_console("CONOUT$", shared);
  // Wide enough for every prompt on one row, tall enough for no scroll.
  SetConsoleScreenBufferSize(screen, {200, 500});
  if (codepage != 0) {
    SetConsoleOutputCP(codepage);
    SetConsoleCP(codepage);
  }
  Settings before = settings(keyboard, screen);

  STARTUPINFOA start = {};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  if (redirected) {
    start.hStdInput = open_file(argv[arg + 2], GENERIC_READ, OPEN_EXISTING);
    start.hStdOutput = open_file(argv[arg + 3], GENERIC_WRITE, CREATE_ALWAYS);
    start.hStdError = start.hStdOutput;
  } else if (shared) {
    start.hStdInput = keyboard;
    start.hStdOutput = screen;
    start.hStdError = screen;
  } else {
    start.dwFlags = 0;  // the console's own handles
  }
  // Alone, the program is held until the driver has left the console, so
  // that it finds itself alone in it from its first instruction on, as
  // when Explorer makes its console.  (A new console made with the
  // program, CREATE_NEW_CONSOLE, would need the driver to attach to it,
  // and so to be in its process list, for a while the program could
  // see.)
  std::string line = "\"" + program + "\"";
  PROCESS_INFORMATION child;
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, shared || redirected,
                      shared ? 0 : CREATE_SUSPENDED, nullptr, nullptr, &start,
                      &child)) {
    fail("cannot start the program");
  }
  if (redirected) {
    CloseHandle(start.hStdInput);
    CloseHandle(start.hStdOutput);
  }
  if (shared) {
    // Ctrl+C typed there must reach the program, not end the driver.
    SetConsoleCtrlHandler(nullptr, TRUE);
  } else {
    FreeConsole();
    ResumeThread(child.hThread);
  }
  CloseHandle(child.hThread);

  std::wstring::size_type seen = 0;
  bool ended = false;
  std::string cmd;
  while (command(cmd)) {
    std::string::size_type space = cmd.find(' ');
    std::string verb = cmd.substr(0, space);
    std::wstring text =
        space == std::string::npos ? L"" : unescape(cmd.substr(space + 1));
    if (verb == "expect") {
      std::wstring shown;
      std::wstring::size_type at = std::wstring::npos;
      for (int i = 0; i < 500; ++i) {
        shown = read_screen(screen);
        at = shown.find(text, seen);
        if (at != std::wstring::npos) break;
        Sleep(20);
      }
      if (at == std::wstring::npos) {
        answer("fail " + escape(shown.substr(std::min(seen, shown.size()))));
      } else {
        seen = at + text.size();
        answer("ok");
      }
    } else if (verb == "type") {
      type(keyboard, text);
      answer("ok");
    } else if (verb == "running") {
      answer(WaitForSingleObject(child.hProcess, 500) == WAIT_TIMEOUT
                 ? "ok"
                 : "fail the program has ended");
    } else if (verb == "end") {
      if (WaitForSingleObject(child.hProcess, 20000) == WAIT_OBJECT_0) {
        DWORD status = 0;
        GetExitCodeProcess(child.hProcess, &status);
        answer("status " + std::to_string(status));
        ended = true;
      } else {
        TerminateProcess(child.hProcess, 255);
        answer("fail running");
      }
    } else if (verb == "screen") {
      answer("screen " + escape(read_screen(screen)));
    } else if (verb == "unchanged") {
      Settings now = settings(keyboard, screen);
      answer(now == before ? "ok"
                           : "fail " + describe(before) + " before, " +
                                 describe(now) + " now");
    } else {
      answer("fail unknown command " + verb);
    }
  }
  if (!ended) TerminateProcess(child.hProcess, 255);
  return 0;
}
