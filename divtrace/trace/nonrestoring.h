// Non-restoring division, the textbook's divider with n = 16: no program
// divides this way; divtrace shows it beside the programs' restoring
// methods, to compare with them step for step.
//
// A, the partial remainder, is a signed 32-bit register; Q holds the
// dividend and then the quotient; M the divisor.  Each step shifts A and Q
// left together and then subtracts M from A if A was not negative, else
// adds it: one addition or subtraction a step, chosen by A's sign, never a
// comparison with M.  A correction at the end adds M back once if A is
// left negative.
#ifndef DIV_DIVTRACE_TRACE_NONRESTORING_H_
#define DIV_DIVTRACE_TRACE_NONRESTORING_H_

#include <cstdint>

#include "../../common/steps.h"

namespace nonrestoring {

// The division of the operands' low 16 bits.  Returns the quotient (16
// bits) and leaves the remainder in `remainder`.  Exact for every divisor
// from 1; divisor 0 sets every quotient bit and leaves the dividend's low
// 16 bits as remainder.  A is kept as its 32 bits of two's complement, so
// that shifting a negative value is no signed overflow; |A| stays below
// twice M, 2^17, and never reaches bit 31 but by its sign.
//
// Shown to `steps` as step(index 0..15, A before, Q before, A and Q after
// the shift, whether M was subtracted (else added), A and Q after the
// step), then corrected(A before, whether M was added, A after).
template <class Steps>
DV_ROUTINE std::uint16_t division_observed(std::uint32_t dividend,
                                           std::uint32_t divisor,
                                           std::uint16_t& remainder,
                                           Steps& steps) {
  const std::uint32_t m = divisor & 0xFFFFu;
  std::uint16_t q = static_cast<std::uint16_t>(dividend & 0xFFFFu);
  std::uint32_t a = 0;
  for (std::int32_t step = 0; step < 16; ++step) {
    std::uint32_t a_before = a;
    std::uint16_t q_before = q;
    bool not_negative = (a & 0x80000000u) == 0;
    a = (a << 1) | (static_cast<std::uint32_t>(q) >> 15);
    q = static_cast<std::uint16_t>(q << 1);
    std::uint32_t a_shifted = a;
    std::uint16_t q_shifted = q;
    a = not_negative ? a - m : a + m;
    if ((a & 0x80000000u) == 0) q = static_cast<std::uint16_t>(q | 1u);
    steps.step(step, a_before, q_before, a_shifted, q_shifted, not_negative,
               a, q);
  }
  std::uint32_t a_before = a;
  bool negative = (a & 0x80000000u) != 0;
  if (negative) a += m;
  steps.corrected(a_before, negative, a);
  remainder = static_cast<std::uint16_t>(a);
  return q;
}

}  // namespace nonrestoring

#endif  // DIV_DIVTRACE_TRACE_NONRESTORING_H_
