#include "writer.h"

#include <cerrno>
#include <cstring>

#include "sys.h"

namespace dv {

void Writer::drain() {
  if (len_ == 0 || error_ != 0) {
    len_ = 0;
    return;
  }
  if (!sys::write_all(fd_, buf_, len_)) error_ = errno != 0 ? errno : EIO;
  len_ = 0;
}

void Writer::raw_across(const char* p, std::size_t n) {
  while (n > 0) {
    if (len_ == kSize) drain();
    std::size_t room = kSize - len_;
    std::size_t chunk = n < room ? n : room;
    std::memcpy(buf_ + len_, p, chunk);
    len_ += chunk;
    p += chunk;
    n -= chunk;
  }
}

void Writer::put(std::string_view s) {
  if (!crlf_) {
    raw(s.data(), s.size());
    return;
  }
  if (s.size() <= (kSize - len_) / 2) {
    // Room even if every byte were a line end: one pass, no search.
    char* out = buf_ + len_;
    for (char c : s) {
      if (c == '\n') *out++ = '\r';
      *out++ = c;
    }
    len_ = static_cast<std::size_t>(out - buf_);
    return;
  }
  for (;;) {
    std::size_t nl = s.find('\n');
    if (nl == std::string_view::npos) {
      raw(s.data(), s.size());
      return;
    }
    raw(s.data(), nl);
    raw("\r\n", 2);
    s.remove_prefix(nl + 1);
  }
}

void Writer::put(char c) {
  if (c == '\n' && crlf_) {
    raw("\r\n", 2);
  } else {
    raw(&c, 1);
  }
}

void Writer::put_u(std::uint32_t v) {
  char digits[10];
  std::size_t n = sizeof digits;
  do {
    // A constant divisor compiles to a multiply; only the programs'
    // own division routines are bound to shifts and subtractions.
    digits[--n] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  raw(digits + n, sizeof digits - n);
}

void Writer::put_d(std::int32_t v) {
  if (v < 0) {
    raw("-", 1);
    put_u(0u - static_cast<std::uint32_t>(v));
  } else {
    put_u(static_cast<std::uint32_t>(v));
  }
}

void Writer::vformat(std::string_view fmt, const std::uint32_t* args,
                     std::size_t count) {
  std::size_t used = 0;
  for (;;) {
    std::size_t at = fmt.find('%');
    put(fmt.substr(0, at));
    if (at == std::string_view::npos) return;
    fmt.remove_prefix(at + 1);
    bool half = !fmt.empty() && fmt[0] == 'h';
    if (half) fmt.remove_prefix(1);
    char conv = fmt.empty() ? '\0' : fmt[0];
    if (conv == '%' && !half) {
      put('%');
    } else if (used < count && (conv == 'u' || conv == 'd' || conv == 'i')) {
      std::uint32_t v = args[used++];
      if (conv == 'u') {
        put_u(half ? (v & 0xFFFFu) : v);
      } else {
        put_d(static_cast<std::int32_t>(v));
      }
    } else {
      return;  // a format the programs never use: stop rather than guess
    }
    fmt.remove_prefix(1);
  }
}

bool Writer::flush() {
  drain();
  return error_ == 0;
}

}  // namespace dv
