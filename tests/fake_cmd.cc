// Stands in for Windows' command interpreter in the dialogue tests of the
// Windows build.  A program's std::system(command) runs whatever COMSPEC
// names as "<interpreter> /c <command>"; the runner points COMSPEC here, so
// no test ever starts a real viewer.
//
// Each call is recorded in the folder DIV_OPENER_DIR, the way the runner's
// fake desktop opener records its calls: the switch and the command (one a
// line), the folder it ran in, and what the file named last in the command
// held at that moment (for "start reponse.txt": the report as the viewer
// would show it).  ".done" is written last, after a pause, and names the
// fault when the program that called did not wait for its interpreter to
// end.  The status is 1: the program must not take the interpreter's result
// for its own.
#include <windows.h>
// After windows.h, whose types it uses.
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// What follows the interpreter's own name on its command line.
const char* after_program(const char* p) {
  if (*p == '"') {
    ++p;
    while (*p != '\0' && *p != '"') ++p;
    if (*p == '"') ++p;
  } else {
    while (*p != '\0' && !blank(*p)) ++p;
  }
  while (blank(*p)) ++p;
  return p;
}

std::string read_all(const std::string& name) {
  std::string data;
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (f == nullptr) return data;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  std::fclose(f);
  return data;
}

// The calling program, held so that its end can be seen.
HANDLE open_parent() {
  DWORD self = GetCurrentProcessId();
  DWORD parent = 0;
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snap == INVALID_HANDLE_VALUE) return nullptr;
  PROCESSENTRY32 entry;
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snap, &entry); more;
       more = Process32Next(snap, &entry)) {
    if (entry.th32ProcessID == self) {
      parent = entry.th32ParentProcessID;
      break;
    }
  }
  CloseHandle(snap);
  return parent == 0 ? nullptr : OpenProcess(SYNCHRONIZE, FALSE, parent);
}

bool write_all(const std::string& name, const std::string& data) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main() {
  HANDLE parent = open_parent();
  // Held open here, the program's console pipes would keep the runner
  // reading after the program has ended, hiding a program that does not
  // wait for its interpreter.
  for (DWORD std_handle :
       {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    CloseHandle(GetStdHandle(std_handle));
  }

  const char* dir = std::getenv("DIV_OPENER_DIR");
  if (dir == nullptr) return 2;

  std::string rest = after_program(GetCommandLineA());
  std::size_t end = 0;
  while (end < rest.size() && !blank(rest[end])) ++end;
  std::string option = rest.substr(0, end);
  while (end < rest.size() && blank(rest[end])) ++end;
  std::string command = rest.substr(end);

  std::size_t last = command.find_last_of(" \t");
  std::string file =
      last == std::string::npos ? command : command.substr(last + 1);

  char cwd[MAX_PATH + 1];
  DWORD len = GetCurrentDirectoryA(sizeof cwd, cwd);
  if (len == 0 || len > MAX_PATH) return 2;

  std::string call =
      std::string(dir) + "\\call." + std::to_string(GetCurrentProcessId());
  bool ok = write_all(call + ".cwd", std::string(cwd, len) + "\n") &&
            write_all(call + ".args", option + "\n" + command + "\n") &&
            write_all(call + ".report", read_all(file));
  if (!ok) return 2;
  Sleep(500);
  // Under Wine the console pipes stay open for as long as this process
  // runs, so only here can a caller that did not wait be seen.
  bool waited =
      parent != nullptr && WaitForSingleObject(parent, 0) == WAIT_TIMEOUT;
  if (!write_all(call + ".done", waited
                                     ? ""
                                     : "the program ended before its command "
                                       "interpreter\n")) {
    return 2;
  }
  return 1;
}
