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
#include <utility>

namespace dv {

// A batch line's printf format, taken apart into pieces when the program is
// compiled: a run of bytes to copy as they stand, then a line end or one
// value to write, and so on.  %u, %hu (the low 16 bits), %d and %i
// (signed) take the values in turn, %% is one "%"; every other byte stands
// as it is.  At a conversion the programs never use, the format stops.
// Each program declares the lines it writes for every division as such
// constexpr Formats (see format<F> below).
class Format {
 public:
  enum class Value : unsigned char { None, U, HU, D, Percent, Stop };
  struct Piece {
    const char* text = nullptr;  // holds no "%" and no "\n"
    std::size_t size = 0;
    bool line_end = false;      // then a line end,
    Value value = Value::None;  // or this
  };
  // Enough for the programs' lines; what a longer format leaves is rest().
  static constexpr std::size_t kPieces = 8;

  constexpr explicit Format(std::string_view text) {
    while (!text.empty() && count_ < kPieces) {
      Piece& p = pieces_[count_++];
      p.text = text.data();
      while (p.size < text.size() && text[p.size] != '%' &&
             text[p.size] != '\n')
        ++p.size;
      text.remove_prefix(p.size);
      if (text.empty()) break;
      if (text[0] == '\n') {
        p.line_end = true;
        text.remove_prefix(1);
        continue;
      }
      text.remove_prefix(1);  // the "%"
      p.value = conversion(text);
      if (p.value == Value::Stop) {
        text = {};
        break;
      }
      if (takes_value(p.value)) ++values_;
    }
    rest_ = text;
  }

  // One conversion, read from just after its "%" and taken off the text:
  // "%", or "u", "d" or "i" with or without an "h" before it.  Any other
  // is Stop and is left where it stands.  The formats read at run time
  // (Writer::vformat) go by the same reading.
  static constexpr Value conversion(std::string_view& text) {
    bool half = !text.empty() && text[0] == 'h';
    std::size_t at = half ? 1 : 0;
    char conv = at < text.size() ? text[at] : '\0';
    Value v = Value::Stop;
    if (conv == '%' && !half) {
      v = Value::Percent;
    } else if (conv == 'u') {
      v = half ? Value::HU : Value::U;
    } else if (conv == 'd' || conv == 'i') {
      v = Value::D;
    }
    if (v != Value::Stop) text.remove_prefix(at + 1);
    return v;
  }
  static constexpr bool takes_value(Value v) {
    return v == Value::U || v == Value::HU || v == Value::D;
  }

  constexpr std::size_t size() const { return count_; }
  constexpr const Piece& operator[](std::size_t i) const { return pieces_[i]; }
  constexpr std::string_view rest() const { return rest_; }
  constexpr bool stops() const {
    return count_ > 0 && pieces_[count_ - 1].value == Value::Stop;
  }
  // How many values the format takes, and which of them piece i takes.
  constexpr std::size_t values() const { return values_; }
  constexpr std::size_t value_of(std::size_t i) const {
    std::size_t n = 0;
    for (std::size_t k = 0; k < i; ++k)
      if (takes_value(pieces_[k].value)) ++n;
    return n;
  }
  // The most bytes the pieces can write: their texts, and after them a
  // line end (a CR LF at most), a "%" or the widest value: a sign and ten
  // digits for %d and %i, ten digits for %u, five for %hu.
  constexpr std::size_t most() const {
    std::size_t n = 0;
    for (std::size_t k = 0; k < count_; ++k) {
      const Piece& p = pieces_[k];
      n += p.size + (p.line_end ? 2 : 0) +
           (p.value == Value::Percent ? 1
            : p.value == Value::HU    ? 5
            : p.value == Value::U     ? 10
            : p.value == Value::D     ? 11
                                      : 0);
    }
    return n;
  }

 private:
  Piece pieces_[kPieces] = {};
  std::size_t count_ = 0;
  std::size_t values_ = 0;
  std::string_view rest_;
};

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

  // The programs' printf formats, so that a line reads as its format: the
  // conversions of Format, the format read as it is written.
  template <class... V>
  void format(std::string_view fmt, V... values) {
    const std::uint32_t args[] = {static_cast<std::uint32_t>(values)..., 0};
    vformat(fmt, args, sizeof...(V));
  }
  void vformat(std::string_view fmt, const std::uint32_t* args,
               std::size_t count);

  // The same for a line written for every division of a batch, its format
  // a constexpr Format of the program's (at namespace scope, as a template
  // argument must be): the compiler takes the format apart and lays its
  // pieces out one after the other, each text a copy of known length.
  // Read at run time, a format costs a search for every "%" and a
  // mispredicted branch or two per piece, and made the programs' writing
  // twice as slow.  The compiler also checks that the values given are the
  // ones the format takes.
  template <const Format& F, class... V>
  void format(V... values) {
    static_assert(F.rest().empty() && !F.stops(),
                  "a format of the programs' conversions, of few pieces");
    static_assert(F.values() == sizeof...(V),
                  "one value for each conversion of the format");
    static_assert(F.most() <= kSize, "a line that fits the buffer");
    const std::uint32_t args[] = {static_cast<std::uint32_t>(values)..., 0};
    if (kSize - len_ < F.most()) drain();
    char* out = buf_ + len_;
    put_pieces<F>(out, args, std::make_index_sequence<F.size()>());
    len_ = static_cast<std::size_t>(out - buf_);
  }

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
  // Drops those bytes unwritten, so that a writer read back through
  // pending() serves again.
  void discard() { len_ = 0; }

  // A quarter of a mebibyte: a million divisions write some two hundred
  // megabytes, and at a quarter of the system calls of 64 KiB blocks the
  // system's share of the time falls by a fifth.
  static constexpr std::size_t kSize = 1 << 18;

 private:
  template <const Format& F, std::size_t... I>
  void put_pieces(char*& out, const std::uint32_t* args,
                  std::index_sequence<I...>) {
    (put_piece<F, I>(out, args), ...);
  }
  template <const Format& F, std::size_t I>
  void put_piece(char*& out, const std::uint32_t* args) {
    constexpr Format::Piece piece = F[I];
    if constexpr (piece.size > 0) {
      std::memcpy(out, piece.text, piece.size);
      out += piece.size;
    }
    if constexpr (piece.line_end) {
      if (crlf_) *out++ = '\r';
      *out++ = '\n';
    }
    constexpr Format::Value value = piece.value;
    if constexpr (value == Format::Value::Percent) *out++ = '%';
    if constexpr (value == Format::Value::U)
      out = decimal(out, args[F.value_of(I)]);
    if constexpr (value == Format::Value::HU)
      out = decimal(out, args[F.value_of(I)] & 0xFFFFu);
    if constexpr (value == Format::Value::D)
      out = signed_decimal(out, args[F.value_of(I)]);
  }
  // Writes v in decimal at out, where there are ten bytes of room, and
  // returns the end of its digits.
  static char* decimal(char* out, std::uint32_t v);
  // The same for v read as signed (%d, %i): a "-" first when it is below
  // zero, so eleven bytes of room.
  static char* signed_decimal(char* out, std::uint32_t v) {
    if (static_cast<std::int32_t>(v) < 0) {
      *out++ = '-';
      v = 0u - v;
    }
    return decimal(out, v);
  }

  // Inline for the usual case, a few bytes that fit.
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

  int fd_;
  bool crlf_;
  int error_ = 0;
  std::size_t len_ = 0;
  char buf_[kSize];
};

}  // namespace dv

#endif  // DIV_COMMON_WRITER_H_
