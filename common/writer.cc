#include "writer.h"

#include <cerrno>
#include <cstring>

#include "sys.h"

namespace dv {
namespace {

constexpr std::size_t kMaxDigits = 10;  // 4294967295

// Two digits per step, from the hundred pairs "00" to "99": half the
// divisions by a constant of one digit at a time.
constexpr char kPairs[] =
    "00010203040506070809"
    "10111213141516171819"
    "20212223242526272829"
    "30313233343536373839"
    "40414243444546474849"
    "50515253545556575859"
    "60616263646566676869"
    "70717273747576777879"
    "80818283848586878889"
    "90919293949596979899";

constexpr std::uint32_t kTens[kMaxDigits - 1] = {
    10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

std::size_t digit_count(std::uint32_t v) {
  std::size_t n = 1;
  while (n < kMaxDigits && v >= kTens[n - 1]) ++n;
  return n;
}

}  // namespace

char* Writer::decimal(char* out, std::uint32_t v) {
  char* end = out + digit_count(v);
  char* p = end;
  // A constant divisor compiles to a multiply; only the programs' own
  // division routines are bound to shifts and subtractions.
  while (v >= 100) {
    std::uint32_t pair = v % 100;
    v /= 100;
    p -= 2;
    std::memcpy(p, kPairs + 2 * pair, 2);
  }
  if (v >= 10) {
    std::memcpy(p - 2, kPairs + 2 * v, 2);
  } else {
    p[-1] = static_cast<char>('0' + v);
  }
  return end;
}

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
  if (kSize - len_ < kMaxDigits) drain();
  len_ = static_cast<std::size_t>(decimal(buf_ + len_, v) - buf_);
}

void Writer::put_d(std::int32_t v) {
  if (kSize - len_ < 1 + kMaxDigits) drain();
  len_ = static_cast<std::size_t>(
      signed_decimal(buf_ + len_, static_cast<std::uint32_t>(v)) - buf_);
}

void Writer::vformat(std::string_view fmt, const std::uint32_t* args,
                     std::size_t count) {
  std::size_t used = 0;
  for (;;) {
    std::size_t at = fmt.find('%');
    put(fmt.substr(0, at));
    if (at == std::string_view::npos) return;
    fmt.remove_prefix(at + 1);
    Format::Value conv = Format::conversion(fmt);
    if (conv == Format::Value::Percent) {
      put('%');
      continue;
    }
    // A format the programs never use, or a value missing: stop rather
    // than guess.
    if (conv == Format::Value::Stop || used == count) return;
    std::uint32_t v = args[used++];
    if (conv == Format::Value::U) {
      put_u(v);
    } else if (conv == Format::Value::HU) {
      put_u(v & 0xFFFFu);
    } else {
      put_d(static_cast<std::int32_t>(v));
    }
  }
}

bool Writer::flush() {
  drain();
  return error_ == 0;
}

}  // namespace dv
