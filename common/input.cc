#include "input.h"

#include "sys.h"

namespace dv {
namespace {

constexpr std::uint64_t kMax = 0xFFFFFFFFu;

bool is_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

int digit_value(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

}  // namespace

int Input::peek() {
  if (pos_ < len_) return static_cast<unsigned char>(buf_[pos_]);
  if (ended_) return -1;
  if (wait_fn_ != nullptr) wait_fn_(wait_ctx_);
  long got = sys::read(fd_, buf_, sizeof buf_);
  if (got <= 0) {
    // A read error is no more input than a closed one: either way the
    // dialogue cannot get its answer, and it must not spin asking.
    ended_ = true;
    return -1;
  }
  pos_ = 0;
  len_ = static_cast<std::size_t>(got);
  return static_cast<unsigned char>(buf_[0]);
}

void Input::skip() { ++pos_; }

void Input::skip_space() {
  while (is_space(peek())) skip();
}

// Reads the longest run of digits of the base, saturating rather than
// wrapping once the value passes 32 bits.  False if there was none.
bool Input::digits(int base, std::uint64_t& value, bool& too_large) {
  bool any = false;
  for (;;) {
    int d = digit_value(peek());
    if (d >= base) return any;
    skip();
    any = true;
    if (!too_large) {
      value = value * static_cast<std::uint64_t>(base) +
              static_cast<std::uint64_t>(d);
      if (value > kMax) too_large = true;
    }
  }
}

// The part every conversion shares: white space, an optional sign, then
// digits (with %i's base prefixes when prefixed is set).  On Number the
// value is stored modulo 2^32 with the sign applied.
Got Input::scan(bool prefixed, std::uint32_t& target) {
  skip_space();
  int c = peek();
  if (c < 0) return Got::End;
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    skip();
  }
  std::uint64_t value = 0;
  bool too_large = false;
  bool found;
  if (prefixed && peek() == '0') {
    skip();
    int x = peek();
    if (x == 'x' || x == 'X') {
      skip();
      // "0x" with no hexadecimal digit after it is an unfinished number,
      // not a zero: refusing it is what the user who typed it expects.
      found = digits(16, value, too_large);
    } else {
      found = true;
      digits(8, value, too_large);
    }
  } else {
    found = digits(10, value, too_large);
  }
  if (!found) return peek() < 0 ? Got::End : Got::NoNumber;
  if (too_large) return Got::TooLarge;
  std::uint32_t v = static_cast<std::uint32_t>(value);
  target = negative ? 0u - v : v;
  return Got::Number;
}

Got Input::number(Conv conv, std::uint32_t& target) {
  std::uint32_t v = 0;
  Got got = scan(conv == Conv::I, v);
  if (got != Got::Number) return got;
  target = conv == Conv::HU ? (v & 0xFFFFu) : v;
  return Got::Number;
}

Got Input::pair(Conv conv, Sep sep, std::uint32_t& first,
                std::uint32_t& second) {
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  Got got = number(conv, a);
  if (got != Got::Number) return got;
  if (sep.spaces) skip_space();
  if (sep.ch != 0) {
    int c = peek();
    if (c < 0) return Got::End;
    if (c != static_cast<unsigned char>(sep.ch)) return Got::NoNumber;
    skip();
  }
  got = number(conv, b);
  if (got != Got::Number) return got;
  first = a;
  second = b;
  return Got::Number;
}

Got Input::extract(std::uint32_t& target) {
  // A failed extraction still stores: 0 for no digits, the largest value
  // for too many.
  Got got = scan(false, target);
  if (got == Got::NoNumber) target = 0;
  if (got == Got::TooLarge) target = 0xFFFFFFFFu;
  return got;
}

bool Input::drop_line() {
  for (;;) {
    int c = peek();
    if (c < 0) return false;
    skip();
    if (c == '\n') return true;
  }
}

}  // namespace dv
