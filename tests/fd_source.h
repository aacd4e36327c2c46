// Test input served from a real file descriptor, as standard input is.
#ifndef DIV_TESTS_FD_SOURCE_H_
#define DIV_TESTS_FD_SOURCE_H_

#include <cstdio>
#include <string>

namespace dvtest {

class FdSource {
 public:
  explicit FdSource(const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    if (f == nullptr) {
      // Some Windows set-ups refuse tmpfile(); the current folder will do.
      f = std::fopen("fd_source.tmp", "w+b");
    }
    file_ = f;
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::fflush(file_);
    std::rewind(file_);
  }
  ~FdSource() { std::fclose(file_); }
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
  std::FILE* file_;
};

}  // namespace dvtest

#endif  // DIV_TESTS_FD_SOURCE_H_
