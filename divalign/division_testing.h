// For the tests: runs divisionBinaire and reads back the one remainder
// line it must write, from the writer's buffer (no file, no system call).
#ifndef DIV_DIVALIGN_DIVISION_TESTING_H_
#define DIV_DIVALIGN_DIVISION_TESTING_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "division.h"

namespace dvtest {

struct Binaire {
  std::uint32_t quotient;
  std::uint32_t reste;
  std::string error;  // why the console text is not one remainder line
};

class Console {
 public:
  // No file behind it: what is written is read through pending() and
  // then dropped.
  Console() : w_(std::make_unique<dv::Writer>(-1, false)) {}

  Binaire divide(std::uint32_t dividende, std::uint32_t diviseur) {
    if (w_->pending().size() > 60000) w_->flush();
    std::size_t before = w_->pending().size();
    Binaire got{divalign::divisionBinaire(dividende, diviseur, *w_), 0, ""};
    std::string_view line = w_->pending().substr(before);
    if (!parse(line, got.reste))
      got.error = "console got \"" + std::string(line) + "\"";
    return got;
  }

 private:
  // The line must be "Reste : " and the remainder in plain decimal, then
  // "\n", and nothing else.
  static bool parse(std::string_view line, std::uint32_t& reste) {
    const std::string_view head = "Reste : ";
    if (line.substr(0, head.size()) != head || line.size() < head.size() + 2 ||
        line.back() != '\n')
      return false;
    std::string_view digits =
        line.substr(head.size(), line.size() - head.size() - 1);
    if (digits.size() > 10 || (digits.size() > 1 && digits[0] == '0'))
      return false;
    std::uint64_t v = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (v > 0xFFFFFFFFu) return false;
    reste = static_cast<std::uint32_t>(v);
    return true;
  }

  std::unique_ptr<dv::Writer> w_;
};

}  // namespace dvtest

#endif  // DIV_DIVALIGN_DIVISION_TESTING_H_
