// Number entry from standard input, one implementation for every program
// and platform.  It reads the conversions the dialogues use (%u, %d, %i,
// %hu and stream extraction of an unsigned value) with the C library's
// rules for what is accepted, but it never wraps a number too large for
// 32 bits into some other value, and it tells the caller exactly what it
// found: a number, something that is not one, or the end of input.
#ifndef DIV_COMMON_INPUT_H_
#define DIV_COMMON_INPUT_H_

#include <cstddef>
#include <cstdint>

namespace dv {

// What a read found.
enum class Got {
  Number,    // a number, stored in the target
  NoNumber,  // no number where one was expected; the target is unchanged
  TooLarge,  // digits worth more than 4294967295; the target is unchanged
  End,       // the input ended first; the target is unchanged
};

// The scanf conversions.  All store the 32 bits of the value modulo 2^32,
// a leading "-" negating it; %hu then keeps the low 16 bits.  %d and %i
// values are signed: the caller reinterprets the bits as it needs.
enum class Conv { U, D, I, HU };

// Whether the separator of a pair pattern may be surrounded by white space.
// "%i / %i" is {'/', true}, "%i/%i" is {'/', false} (the slash must follow
// the first number at once; the second conversion still skips white space
// before its number) and "%u %u" is {0, true}.
struct Sep {
  char ch;
  bool spaces;
};

class Input {
 public:
  explicit Input(int fd) : fd_(fd) {}
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Called whenever every byte read so far has been used and the next
  // read may block: the moment to flush what the user must see.
  void on_wait(void (*fn)(void*), void* ctx) {
    wait_fn_ = fn;
    wait_ctx_ = ctx;
  }

  Got number(Conv conv, std::uint32_t& target);

  // A pair of numbers with a separator between them.  Both targets are
  // set only when the whole pattern matched.
  Got pair(Conv conv, Sep sep, std::uint32_t& first, std::uint32_t& second);

  // Stream extraction of an unsigned 32-bit value.  Unlike the scanf
  // conversions it stores something on a failure: 0 when there are no
  // digits (NoNumber) and 4294967295 when the number is too large.
  Got extract(std::uint32_t& target);

  // Drops what is left of the current line, its line end included.
  // False if the input ends first.
  bool drop_line();

 private:
  int peek();    // the next byte, or -1 at the end of input
  int refill();  // peek() once the bytes at hand are used up
  void skip();
  void skip_space();
  bool space_at_hand();
  [[gnu::noinline]] void skip_space_across();
  bool digits(unsigned base, std::uint64_t& value);
  bool digits_at_hand(unsigned base, std::uint64_t& value);
  [[gnu::noinline]] bool digits_across(unsigned base, std::uint64_t& value,
                                       bool any);
  Got scan(bool prefixed, std::uint32_t& target);

  int fd_;
  void (*wait_fn_)(void*) = nullptr;
  void* wait_ctx_ = nullptr;
  bool ended_ = false;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  char buf_[1 << 16];
};

}  // namespace dv

#endif  // DIV_COMMON_INPUT_H_
