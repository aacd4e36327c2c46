#include "operand.h"

namespace trace {

namespace {

bool space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

}  // namespace

Parsed parse_operand(std::string_view typed, std::uint32_t& value) {
  std::size_t i = 0;
  while (i < typed.size() && space(typed[i])) ++i;
  bool negative = false;
  if (i < typed.size() && (typed[i] == '+' || typed[i] == '-')) {
    negative = typed[i] == '-';
    ++i;
  }
  std::size_t first = i;
  std::uint64_t magnitude = 0;
  bool too_large = false;
  for (; i < typed.size() && typed[i] >= '0' && typed[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(typed[i] - '0');
    // Kept below 2^33 so that it can never wrap, however many digits.
    if (magnitude > 0xFFFFFFFFu) {
      too_large = true;
      magnitude = 0x100000000u;
    }
  }
  if (i == first) {
    while (i < typed.size() && space(typed[i])) ++i;
    return i == typed.size() ? Parsed::Unfinished : Parsed::NotANumber;
  }
  while (i < typed.size() && space(typed[i])) ++i;
  if (i != typed.size()) return Parsed::NotANumber;
  if (too_large) return Parsed::TooLarge;
  auto v = static_cast<std::uint32_t>(magnitude);
  value = negative ? 0u - v : v;
  return Parsed::Number;
}

}  // namespace trace
