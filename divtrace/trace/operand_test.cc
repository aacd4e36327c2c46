#include "operand.h"

#include <gtest/gtest.h>

namespace trace {
namespace {

TEST(Operand, ReadAsPercentUWithNothingAfter) {
  struct Case {
    const char* typed;
    Parsed parsed;
    std::uint32_t value;
  } const kCases[] = {
      {"0", Parsed::Number, 0},
      {"100", Parsed::Number, 100},
      {"007", Parsed::Number, 7},  // decimal, as %u reads it
      {"+5", Parsed::Number, 5},
      {"-1", Parsed::Number, 4294967295u},
      {"-0", Parsed::Number, 0},
      {"-4294967295", Parsed::Number, 1},
      {"4294967295", Parsed::Number, 4294967295u},
      {" 12\t", Parsed::Number, 12},
      {"000000000000000000004294967295", Parsed::Number, 4294967295u},
      {"4294967296", Parsed::TooLarge, 99},
      {"-4294967296", Parsed::TooLarge, 99},
      {"99999999999999999999999999", Parsed::TooLarge, 99},
      {"", Parsed::Unfinished, 99},
      {" ", Parsed::Unfinished, 99},
      {"-", Parsed::Unfinished, 99},
      {" + ", Parsed::Unfinished, 99},
      {"--", Parsed::NotANumber, 99},
      {"- 1", Parsed::NotANumber, 99},
      {"+-1", Parsed::NotANumber, 99},
      {"12x", Parsed::NotANumber, 99},
      {"0x10", Parsed::NotANumber, 99},
      {"1 2", Parsed::NotANumber, 99},
      {"x12", Parsed::NotANumber, 99},
      {"99999999999x", Parsed::NotANumber, 99},  // not a number at all
  };
  for (const Case& c : kCases) {
    std::uint32_t value = 99;
    EXPECT_EQ(parse_operand(c.typed, value), c.parsed) << '"' << c.typed << '"';
    EXPECT_EQ(value, c.value) << '"' << c.typed << '"';
  }
}

}  // namespace
}  // namespace trace
