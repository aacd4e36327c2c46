/*
 * Hands divprompt::division itself to the shared sixteen-step checks.
 */
#include "division.h"

#include <gtest/gtest.h>

#include "tests/sixteen_steps.h"

namespace {

TEST(DivpromptDivision, EdgeCases) {
  dvtest::check_sixteen_step_cases(divprompt::division);
}

TEST(DivpromptDivision, EveryOperandFollowsTheModel) {
  dvtest::check_sixteen_step_model(divprompt::division, 61);
}

// No remainder is below divisor 0, so every step subtracts: quotient 65535.
TEST(DivpromptDivision, ZeroDivisorSetsEveryQuotientBit) {
  dvtest::check_sixteen_step_zero_divisor(divprompt::division);
}

}  // namespace
