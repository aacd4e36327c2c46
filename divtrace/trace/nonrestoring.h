// Non-restoring division, the textbook's divider on N bits (2 to 16): no
// program divides this way; divtrace shows it beside the programs'
// methods, which compare the remainder with the divisor before they
// subtract, and beside the textbook's restoring divider (restoring.h),
// whose restoration it does without.
//
// A, the partial remainder, is a signed register of 2N bits; Q holds the
// dividend and then the quotient; M the divisor.  Each step shifts A and Q
// left together and then subtracts M from A if A was not negative, else
// adds it: one addition or subtraction a step, chosen by A's sign, never a
// comparison with M.  A correction at the end adds M back once if A is
// left negative.
#ifndef DIV_DIVTRACE_TRACE_NONRESTORING_H_
#define DIV_DIVTRACE_TRACE_NONRESTORING_H_

#include <cstdint>

#include "../../common/steps.h"
#include "width.h"

namespace nonrestoring {

// The division of the operands' low N bits, N = `width`.  Returns the
// quotient (N bits) and leaves the remainder in `remainder`.  Exact for
// every divisor from 1; divisor 0 sets every quotient bit and leaves the
// dividend's low N bits as remainder.  A is kept as its 2N bits of two's
// complement, so that shifting a negative value is no signed overflow;
// |A| stays below twice M, 2^(N+1), and never reaches bit 2N - 1 but by
// its sign.
//
// Shown to `steps` as step(index 0..N-1, A before, Q before, A and Q
// after the shift, whether M was subtracted (else added), A and Q after
// the step), then corrected(A before, whether M was added, A after); A
// each time as its 2N bits.
template <class Steps>
DV_ROUTINE std::uint32_t division_observed(std::uint32_t dividend,
                                           std::uint32_t divisor, int width,
                                           std::uint32_t& remainder,
                                           Steps& steps) {
  const textbook::Width w(width);
  const std::uint32_t m = divisor & w.n_bits;
  std::uint32_t q = dividend & w.n_bits;
  std::uint32_t a = 0;
  for (std::int32_t step = 0; step < width; ++step) {
    const std::uint32_t a_before = a, q_before = q;
    // The sign before the shift chooses: shifting keeps it, |A| < 2M.
    const bool subtract = !w.negative(a);
    w.shift(a, q);
    const std::uint32_t a_shifted = a, q_shifted = q;
    a = (subtract ? a - m : a + m) & w.a_bits;
    if (!w.negative(a)) q |= 1u;
    steps.step(step, a_before, q_before, a_shifted, q_shifted, subtract, a, q);
  }
  const std::uint32_t a_before = a;
  const bool negative = w.negative(a);
  if (negative) a = (a + m) & w.a_bits;
  steps.corrected(a_before, negative, a);
  remainder = a & w.n_bits;
  return q;
}

}  // namespace nonrestoring

#endif  // DIV_DIVTRACE_TRACE_NONRESTORING_H_
