#include "sys.h"

#include <cerrno>
#include <climits>

#include "console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace dv {
namespace sys {

#ifdef _WIN32

long read(int fd, char* buf, std::size_t n) {
  if (n > INT_MAX) n = INT_MAX;
  return _read(fd, buf, static_cast<unsigned>(n));
}

namespace {
long write_some(int fd, const char* p, std::size_t n) {
  return _write(fd, p, n > INT_MAX ? INT_MAX : static_cast<unsigned>(n));
}
}  // namespace

int create(const char* name) {
  return _open(name, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY,
               _S_IREAD | _S_IWRITE);
}

bool close(int fd) { return _close(fd) == 0; }

void ignore_broken_pipe() {}

void hold_standard_streams() {}

#else

long read(int fd, char* buf, std::size_t n) {
  for (;;) {
    ssize_t got = ::read(fd, buf, n);
    if (got >= 0 || errno != EINTR) return static_cast<long>(got);
  }
}

namespace {
long write_some(int fd, const char* p, std::size_t n) {
  for (;;) {
    ssize_t done = ::write(fd, p, n);
    if (done >= 0 || errno != EINTR) return static_cast<long>(done);
  }
}
}  // namespace

int create(const char* name) {
  for (;;) {
    int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

bool close(int fd) {
  // After EINTR the descriptor is gone on Linux; retrying could close
  // someone else's, so only a real error counts.
  return ::close(fd) == 0 || errno == EINTR;
}

void ignore_broken_pipe() { signal(SIGPIPE, SIG_IGN); }

void hold_standard_streams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Opened the wrong way round on purpose: the stream stays unusable.
    int held = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (held >= 0 && held != fd) ::close(held);
  }
}

#endif

bool write_all(int fd, const char* p, std::size_t n) {
  if (console::is_console(fd)) return console::write(fd, p, n);
  while (n > 0) {
    long done = write_some(fd, p, n);
    if (done < 0) return false;
    if (done == 0) {
      errno = EIO;  // no progress and no reason: do not spin
      return false;
    }
    p += done;
    n -= static_cast<std::size_t>(done);
  }
  return true;
}

}  // namespace sys
}  // namespace dv
