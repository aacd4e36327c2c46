#include "opener.h"

#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <string>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#endif

#ifndef _WIN32
extern char** environ;
#endif

namespace dv {

bool plain_file_name(const char* name) {
  if (name == nullptr || *name == '\0' || *name == '-' || *name == '.') {
    return false;
  }
  for (const char* p = name; *p != '\0'; ++p) {
    char c = *p;
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                 (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

#ifdef _WIN32

void show_report(const char* name) {
  if (!plain_file_name(name)) return;
  std::string command = "start ";
  command += name;
  (void)std::system(command.c_str());
}

#else

namespace {

bool graphical_session() {
#ifdef __APPLE__
  return true;
#else
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') ||
         (wayland != nullptr && *wayland != '\0');
#endif
}

}  // namespace

void show_report(const char* name) {
  if (!plain_file_name(name) || !graphical_session()) return;
#ifdef __APPLE__
  const char* opener = "open";
#else
  const char* opener = "xdg-open";
#endif
  // No shell in between: the file name reaches the opener as one argument.
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return;
  for (int fd = 0; fd <= 2; ++fd) {
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null",
                                     fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  char* argv[] = {const_cast<char*>(opener), const_cast<char*>(name), nullptr};
  pid_t pid;
  (void)posix_spawnp(&pid, opener, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
}

#endif

}  // namespace dv
