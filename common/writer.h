// A buffered writer on a file descriptor.  The programs write the console
// and their reports through it so that a batch piped in at once costs one
// system call per buffer, not one per line, and so that every failed write
// is seen instead of being lost inside a C library stream.
#ifndef DIV_COMMON_WRITER_H_
#define DIV_COMMON_WRITER_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace dv {

class Writer {
 public:
  // With crlf set, every "\n" written goes out as CR LF: Windows' text
  // mode, done here so that reports are the same bytes everywhere.
  Writer(int fd, bool crlf) : fd_(fd), crlf_(crlf) {}
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void put(std::string_view s);
  void put(char c);
  void put_u(std::uint32_t v);  // unsigned decimal, as %u
  void put_d(std::int32_t v);   // signed decimal, as %d and %i

  // The programs' printf formats, so that a line reads as its format:
  // %u, %hu (the low 16 bits), %d and %i (signed) take the values in turn;
  // every other byte is written as it stands.
  template <class... V>
  void format(std::string_view fmt, V... values) {
    const std::uint32_t args[] = {static_cast<std::uint32_t>(values)..., 0};
    vformat(fmt, args, sizeof...(V));
  }
  void vformat(std::string_view fmt, const std::uint32_t* args,
               std::size_t count);

  // Hands the buffered bytes to the system.  False once any write has
  // failed; error() then holds the system's error number.
  bool flush();
  bool failed() const { return error_ != 0; }
  int error() const { return error_; }
  int fd() const { return fd_; }
  void set_fd(int fd) { fd_ = fd; }
  // The bytes not yet handed to the system, so that a test can read what
  // a routine wrote billions of times without a system call per line.
  std::string_view pending() const { return {buf_, len_}; }

 private:
  // Inline for the usual case, a few bytes that fit: a large batch writes
  // some ten pieces per division.
  void raw(const char* p, std::size_t n) {
    if (n <= kSize - len_) {
      std::memcpy(buf_ + len_, p, n);
      len_ += n;
    } else {
      raw_across(p, n);
    }
  }
  void raw_across(const char* p, std::size_t n);
  void drain();

  static constexpr std::size_t kSize = 1 << 16;
  int fd_;
  bool crlf_;
  int error_ = 0;
  std::size_t len_ = 0;
  char buf_[kSize];
};

}  // namespace dv

#endif  // DIV_COMMON_WRITER_H_
