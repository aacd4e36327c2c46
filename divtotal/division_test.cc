#include "division.h"

#include <gtest/gtest.h>

#include "tests/sixteen_steps.h"

namespace {

TEST(DivtotalDivision, EdgeCases) {
  dvtest::check_sixteen_step_cases(divtotal::division);
}

TEST(DivtotalDivision, EveryOperandFollowsTheModel) {
  dvtest::check_sixteen_step_model(divtotal::division, 51);
}

TEST(DivtotalDivision, ZeroDivisorSetsEveryQuotientBit) {
  dvtest::check_sixteen_step_zero_divisor(divtotal::division);
}

}  // namespace
