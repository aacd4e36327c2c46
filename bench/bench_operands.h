// What every routine benchmark divides: realistic operands (dividends
// 0..65535, divisors 1..65535, uniformly random under a fixed seed), read
// from an array so the compiler can neither hoist a division out of the
// timing loop nor fold it into a constant.  The array is large (a million
// pairs, read in order, which the prefetcher keeps up with): on a few
// thousand pairs repeated, the branch predictor learns the sequence and a
// routine that branches looks faster than it is on a user's numbers.
#ifndef DIV_BENCH_BENCH_OPERANDS_H_
#define DIV_BENCH_BENCH_OPERANDS_H_

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace dvbench {

struct Pair {
  std::uint32_t dividend, divisor;
};

constexpr std::size_t kPairs = std::size_t{1} << 20;  // masked index

inline const std::vector<Pair>& pairs() {
  static const std::vector<Pair> all = [] {
    std::mt19937 gen(20261216);
    std::uniform_int_distribution<std::uint32_t> dividend(0, 65535);
    std::uniform_int_distribution<std::uint32_t> divisor(1, 65535);
    std::vector<Pair> v(kPairs);
    for (Pair& p : v) p = {dividend(gen), divisor(gen)};
    return v;
  }();
  return all;
}

// A benchmark of a routine is only worth its figure if the routine gives
// the right answers on the operands it is timed on.  divide(a, b, q, r)
// fills q and r; on the first wrong pair the benchmark is marked failed.
template <class Divide>
bool check(benchmark::State& state, Divide divide) {
  for (const Pair& p : pairs()) {
    std::uint32_t q = 0, r = 0;
    divide(p.dividend, p.divisor, q, r);
    if (q != p.dividend / p.divisor || r != p.dividend % p.divisor) {
      state.SkipWithError("wrong quotient or remainder");
      return false;
    }
  }
  return true;
}

// Times one division per iteration.  one(a, b) performs it and hands back
// what the caller of the routine would keep, which DoNotOptimize pins.
template <class One>
void time_divisions(benchmark::State& state, One one) {
  const Pair* p = pairs().data();
  std::size_t i = 0;
  for (auto _ : state) {
    const Pair& op = p[i++ & (kPairs - 1)];
    auto kept = one(op.dividend, op.divisor);
    benchmark::DoNotOptimize(kept);
  }
  state.SetItemsProcessed(state.iterations());
}

// What a caller keeps of a 32-bit division: the machine's divide gives the
// reference figure for every routine that works on 32-bit words.
struct Kept {
  std::uint32_t quotient, remainder;
};

inline void time_machine(benchmark::State& state) {
  time_divisions(state, [](std::uint32_t a, std::uint32_t b) {
    return Kept{a / b, a % b};
  });
}

// A routine that returns the quotient and leaves the remainder in the
// caller's variable: division(a, b, remainder).
template <class Division>
void time_remainder_out(benchmark::State& state, Division division) {
  bool right = check(
      state, [division](std::uint32_t a, std::uint32_t b, std::uint32_t& q,
                        std::uint32_t& r) { q = division(a, b, r); });
  if (!right) return;
  time_divisions(state, [division](std::uint32_t a, std::uint32_t b) {
    Kept k{};
    k.quotient = division(a, b, k.remainder);
    return k;
  });
}

// A routine that packs its result in one word, remainder above quotient.
template <class Division>
void time_packed(benchmark::State& state, Division division) {
  bool right = check(state, [division](std::uint32_t a, std::uint32_t b,
                                       std::uint32_t& q, std::uint32_t& r) {
    std::uint32_t word = division(a, b);
    q = word & 0xFFFFu;
    r = word >> 16;
  });
  if (!right) return;
  time_divisions(state, [division](std::uint32_t a, std::uint32_t b) {
    return division(a, b);
  });
}

// The same packed word, made by the machine's divide.
inline void time_machine_packed(benchmark::State& state) {
  time_divisions(state, [](std::uint32_t a, std::uint32_t b) {
    return (a % b) << 16 | (a / b);
  });
}

}  // namespace dvbench

#endif  // DIV_BENCH_BENCH_OPERANDS_H_
