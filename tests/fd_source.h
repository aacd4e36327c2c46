// Test input served from a real file descriptor, as standard input is.
#ifndef DIV_TESTS_FD_SOURCE_H_
#define DIV_TESTS_FD_SOURCE_H_

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace dvtest {

class FdSource {
 public:
  // Throws when no file can be made: the test fails saying why, rather
  // than reading from a null stream.
  explicit FdSource(const std::string& bytes) {
    file_ = std::tmpfile();
    if (file_ == nullptr) {
      // Some Windows set-ups refuse tmpfile(); the current folder will do,
      // under a name of this process's, as tests run side by side there.
#ifdef _WIN32
      int pid = _getpid();
#else
      int pid = static_cast<int>(getpid());
#endif
      name_ = "fd_source-" + std::to_string(pid) + ".tmp";
      file_ = std::fopen(name_.c_str(), "w+b");
      if (file_ == nullptr) {
        throw std::runtime_error("cannot create " + name_ + ": " +
                                 std::strerror(errno));
      }
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::fflush(file_);
    std::rewind(file_);
  }
  // tmpfile() removes its file itself; the fallback's is removed here.
  ~FdSource() {
    std::fclose(file_);
    if (!name_.empty()) std::remove(name_.c_str());
  }
  FdSource(const FdSource&) = delete;
  FdSource& operator=(const FdSource&) = delete;
  int fd() const {
#ifdef _WIN32
    return _fileno(file_);
#else
    return fileno(file_);
#endif
  }

 private:
  std::FILE* file_ = nullptr;
  std::string name_;  // empty for tmpfile()'s file
};

}  // namespace dvtest

#endif  // DIV_TESTS_FD_SOURCE_H_
