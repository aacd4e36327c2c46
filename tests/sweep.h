// Proof over the whole meant range: every dividend 0..65535 with every
// divisor 1..65535 (4.3 billion pairs) against exact division.
//
// The expected quotient and remainder of consecutive dividends are counted
// up rather than divided, which keeps the sweep a matter of seconds; each
// divisor's last pair is also checked against the machine's divide, so the
// counting itself is held to exact division.
//
// Built for the sanitizers or for Windows (DIV_SAMPLED_SWEEPS, which the
// asan and windows presets define), where each pair costs many times as
// much (under Wine, a third more, and the sweeps were half of the Windows
// tests' time), the sweeps take a sample instead: the native build still
// goes over the whole range of the same sources, and what a sanitizer or
// another compiler's target finds (a shift too far, an overflow, a width
// of `long`) lies on code paths the sample goes through.  Every divisor is
// still tried, with the dividends at its edges (sampled_dividends); every
// dividend goes with the divisors of whole_divisors(): 1, 2, 3, each power
// of two and its neighbours, 255, 256, 32767, 32768, 65534, 65535 and
// others spread over the range by a stride and by a fixed seed.
#ifndef DIV_TESTS_SWEEP_H_
#define DIV_TESTS_SWEEP_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace dvtest {

#ifdef DIV_SAMPLED_SWEEPS
inline constexpr bool kSampled = true;
#else
inline constexpr bool kSampled = false;
#endif

// Which divisors 0..65535 go with every dividend: all of them, unless
// sampled.
inline const std::vector<bool>& whole_divisors() {
  static const std::vector<bool> whole = [] {
    std::vector<bool> w(65536, !kSampled);
    if (!kSampled) return w;
    for (std::uint32_t b : {0u, 1u, 2u, 3u, 5u, 7u, 10u, 100u, 255u, 256u,
                            1000u, 10000u, 32767u, 32768u, 65534u, 65535u})
      w[b] = true;
    for (std::uint32_t k = 1; k <= 16; ++k) {
      std::uint32_t p = 1u << k;
      w[p - 1] = true;
      if (p <= 65535) w[p] = true;
      if (p + 1 <= 65535) w[p + 1] = true;
    }
    for (std::uint32_t b = 997; b <= 65535; b += 1009) w[b] = true;
    std::mt19937 gen(65521);  // the generator's output is fixed by the standard
    for (int i = 0; i < 64; ++i) w[1 + gen() % 65535] = true;
    return w;
  }();
  return whole;
}

// The dividends a divisor not in whole_divisors() is tried with: 0, 1,
// both sides of the divisor, of its double and of its last multiple below
// 65536, 32767 and 32768, the top of the range, and four drawn from the
// divisor itself.  Returns how many of `out` it filled.
inline std::size_t sampled_dividends(std::uint32_t b,
                                     std::uint32_t (&out)[24]) {
  const std::uint32_t top = 65535u - 65535u % (b == 0 ? 1u : b);
  const std::uint32_t candidates[] = {
      0u,      1u,  b - 1,   b,      b + 1,  2 * b - 1, 2 * b, 2 * b + 1,
      top - 1, top, top + 1, 32767u, 32768u, 65534u,    65535u};
  std::size_t n = 0;
  for (std::uint32_t a : candidates)
    if (a <= 65535u) out[n++] = a;
  std::uint32_t h = b * 2654435761u;  // Knuth's multiplicative hash
  for (int i = 0; i < 4; ++i) {
    h = h * 1664525u + 1013904223u;
    out[n++] = h >> 16;
  }
  return n;
}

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
  const std::vector<bool>& whole = whole_divisors();
  std::atomic<bool> failed{false};
  std::vector<Mismatch> found(threads);
  std::vector<bool> bad(threads, false);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      for (std::uint32_t b = 1 + t; b <= 65535; b += threads) {
        if (failed.load(std::memory_order_relaxed)) return;
        bool wrong = false;
        Mismatch m{};
        if (!whole[b]) {
          std::uint32_t dividends[24];
          std::size_t n = sampled_dividends(b, dividends);
          for (std::size_t i = 0; i < n && !wrong; ++i) {
            std::uint32_t a = dividends[i], gq, gr;
            divide(a, b, gq, gr);
            if (gq != a / b || gr != a % b) {
              m = {a, b, gq, gr};
              wrong = true;
            }
          }
        } else {
          std::uint32_t q = 0, r = 0;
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
      << " remainder " << m.remainder << ", expected " << m.dividend / m.divisor
      << " remainder " << m.dividend % m.divisor;
    return s.str();
  }
  return "";
}

}  // namespace dvtest

#endif  // DIV_TESTS_SWEEP_H_
