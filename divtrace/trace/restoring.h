// Restoring division, the textbook's first divider on N bits (2 to 16): no
// program divides this way.  The programs' methods compare the remainder
// with the divisor first and subtract only when it fits, so they never
// have anything to restore; this one subtracts first and adds the divisor
// back when the remainder went negative: the restoration that the
// non-restoring divider (nonrestoring.h) does without.
//
// Its registers are the non-restoring divider's: A, the partial
// remainder, a signed register of 2N bits; Q the dividend and then the
// quotient; M the divisor.  Each step shifts A and Q left together,
// subtracts M from A and, if A is now negative, sets the quotient bit to
// 0 and adds M back; else the bit is 1.
#ifndef DIV_DIVTRACE_TRACE_RESTORING_H_
#define DIV_DIVTRACE_TRACE_RESTORING_H_

#include <cstdint>

#include "../../common/steps.h"
#include "width.h"

namespace restoring {

// The division of the operands' low N bits, N = `width`.  Returns the
// quotient (N bits) and leaves the remainder in `remainder`.  Exact for
// every divisor from 1; divisor 0 never turns A negative, so every
// quotient bit is 1 and the remainder is the dividend's low N bits.  A is
// kept as its 2N bits of two's complement; after the subtraction it lies
// between -M and M - 1, never near bit 2N - 1 but by its sign.
//
// Shown to `steps` as step(index 0..N-1, A before, Q before, A and Q
// after the shift, A after the subtraction, whether M was added back, A
// and Q after the step), A each time as its 2N bits.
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
    w.shift(a, q);
    const std::uint32_t a_shifted = a, q_shifted = q;
    a = (a - m) & w.a_bits;
    const std::uint32_t a_subtracted = a;
    const bool restored = w.negative(a);
    if (restored) {
      a = (a + m) & w.a_bits;
    } else {
      q |= 1u;
    }
    steps.step(step, a_before, q_before, a_shifted, q_shifted, a_subtracted,
               restored, a, q);
  }
  remainder = a & w.n_bits;
  return q;
}

}  // namespace restoring

#endif  // DIV_DIVTRACE_TRACE_RESTORING_H_
