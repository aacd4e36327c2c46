#include "input.h"

#include "sys.h"

namespace dv {
namespace {

constexpr std::uint64_t kMax = 0xFFFFFFFFu;

// Space, tab, line feed, vertical tab, form feed, carriage return: the C
// library's white space in the "C" locale.
bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The value of each byte as a digit, 99 for a byte that is none: one look
// per byte of a number, whatever its base.
struct DigitValues {
  unsigned char of[256];
  constexpr DigitValues() : of() {
    for (int c = 0; c < 256; ++c) {
      int v = 99;
      if (c >= '0' && c <= '9') v = c - '0';
      if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
      if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
      of[c] = static_cast<unsigned char>(v);
    }
  }
};
constexpr DigitValues kDigits;

}  // namespace

int Input::peek() {
  if (pos_ < len_) return static_cast<unsigned char>(buf_[pos_]);
  return refill();
}

int Input::refill() {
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

// Both scans below go through the bytes at hand in a tight loop; only when
// they reach the buffer's end (a number or a run of white space may be cut
// by it anywhere) do they go on in their _across form, which refills it.
// Kept out of line, that rare path leaves the usual one without a call, so
// it keeps fewer registers aside: a fifth of the reader's instructions.

// Passes the white space at hand.  True if something else follows in it.
bool Input::space_at_hand() {
  const char* p = buf_ + pos_;
  const char* end = buf_ + len_;
  while (p != end && is_space(static_cast<unsigned char>(*p))) ++p;
  pos_ = static_cast<std::size_t>(p - buf_);
  return p != end;
}

void Input::skip_space() {
  if (!space_at_hand()) skip_space_across();
}

void Input::skip_space_across() {
  while (refill() >= 0 && !space_at_hand()) {
  }
}

// Reads the digits of the base at hand into value.  Once the value passes
// 32 bits it is no longer accumulated, so it stays above them and never
// wraps.  True if something else follows in the bytes at hand.
bool Input::digits_at_hand(unsigned base, std::uint64_t& value) {
  std::uint64_t v = value;  // in a register, not behind the reference
  const char* p = buf_ + pos_;
  const char* end = buf_ + len_;
  for (; p != end; ++p) {
    unsigned d = kDigits.of[static_cast<unsigned char>(*p)];
    if (d >= base) break;
    if (v <= kMax) v = v * base + d;
  }
  pos_ = static_cast<std::size_t>(p - buf_);
  value = v;
  return p != end;
}

// Reads the longest run of digits of the base.  False if there was none.
bool Input::digits(unsigned base, std::uint64_t& value) {
  std::size_t start = pos_;
  if (digits_at_hand(base, value)) return pos_ != start;
  return digits_across(base, value, pos_ != start);
}

bool Input::digits_across(unsigned base, std::uint64_t& value, bool any) {
  while (refill() >= 0) {
    bool ended = digits_at_hand(base, value);
    any = any || pos_ != 0;
    if (ended) break;
  }
  return any;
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
  bool found;
  if (prefixed && peek() == '0') {
    skip();
    int x = peek();
    if (x == 'x' || x == 'X') {
      skip();
      // "0x" with no hexadecimal digit after it is an unfinished number,
      // not a zero: refusing it is what the user who typed it expects.
      found = digits(16, value);
    } else {
      found = true;
      digits(8, value);
    }
  } else {
    found = digits(10, value);
  }
  if (!found) return peek() < 0 ? Got::End : Got::NoNumber;
  if (value > kMax) return Got::TooLarge;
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
