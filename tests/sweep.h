// Proof over the whole meant range: every dividend 0..65535 with every
// divisor 1..65535 (4.3 billion pairs) against exact division.
//
// The expected quotient and remainder of consecutive dividends are counted
// up rather than divided, which keeps the sweep a matter of seconds; each
// divisor's last pair is also checked against the machine's divide, so the
// counting itself is held to exact division.
#ifndef DIV_TESTS_SWEEP_H_
#define DIV_TESTS_SWEEP_H_

#include <atomic>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace dvtest {

struct Mismatch {
  std::uint32_t dividend, divisor, quotient, remainder;
};

// divide(a, b, q, r) fills q and r.  Returns "" when every pair is exact,
// else a description of the first wrong pair found.
template <class Divide>
std::string sweep16(Divide divide) {
  unsigned threads = std::thread::hardware_concurrency();
  if (threads == 0) threads = 1;
  if (threads > 8) threads = 8;
  std::atomic<bool> failed{false};
  std::vector<Mismatch> found(threads);
  std::vector<bool> bad(threads, false);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      for (std::uint32_t b = 1 + t; b <= 65535; b += threads) {
        if (failed.load(std::memory_order_relaxed)) return;
        std::uint32_t q = 0, r = 0;
        bool wrong = false;
        Mismatch m{};
        for (std::uint32_t a = 0; a <= 65535; ++a) {
          std::uint32_t gq, gr;
          divide(a, b, gq, gr);
          if ((gq != q) | (gr != r)) {
            if (!wrong) m = {a, b, gq, gr};
            wrong = true;
          }
          if (++r == b) {
            r = 0;
            ++q;
          }
        }
        std::uint32_t gq, gr;
        divide(65535u, b, gq, gr);
        if (!wrong && (gq != 65535u / b || gr != 65535u % b)) {
          m = {65535u, b, gq, gr};
          wrong = true;
        }
        if (wrong) {
          found[t] = m;
          bad[t] = true;
          failed = true;
          return;
        }
      }
    });
  }
  for (auto& th : pool) th.join();
  for (unsigned t = 0; t < threads; ++t) {
    if (!bad[t]) continue;
    const Mismatch& m = found[t];
    std::ostringstream s;
    s << m.dividend << " / " << m.divisor << " gave quotient " << m.quotient
      << " remainder " << m.remainder << ", expected "
      << m.dividend / m.divisor << " remainder " << m.dividend % m.divisor;
    return s.str();
  }
  return "";
}

}  // namespace dvtest

#endif  // DIV_TESTS_SWEEP_H_
