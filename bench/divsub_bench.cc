// divsub's repeated subtraction against the machine's divide on the same
// operands, in the same run.  Its cost grows with the quotient, so the
// figure holds for these operands only (uniform dividends and divisors:
// mostly small quotients, now and then a large one).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_operands.h"
#include "bench/null_console.h"
#include "divsub/division.h"

namespace {

struct Kept {
  std::uint16_t quotient, remainder;
};

void Routine(benchmark::State& state) {
  // Only a divisor of 0 is written about, and none comes here.
  static dvbench::NullConsole console;
  bool right = dvbench::check(state, [](std::uint32_t a, std::uint32_t b,
                                        std::uint32_t& q, std::uint32_t& r) {
    Kept k{};
    divsub::division(static_cast<std::uint16_t>(a),
                     static_cast<std::uint16_t>(b), &k.quotient, &k.remainder,
                     console.writer);
    q = k.quotient;
    r = k.remainder;
  });
  if (!right) return;
  dvbench::time_divisions(state, [](std::uint32_t a, std::uint32_t b) {
    Kept k{};
    divsub::division(static_cast<std::uint16_t>(a),
                     static_cast<std::uint16_t>(b), &k.quotient, &k.remainder,
                     console.writer);
    return k;
  });
}

void Machine(benchmark::State& state) {
  dvbench::time_divisions(state, [](std::uint32_t a, std::uint32_t b) {
    std::uint16_t x = static_cast<std::uint16_t>(a);
    std::uint16_t y = static_cast<std::uint16_t>(b);
    return Kept{static_cast<std::uint16_t>(x / y),
                static_cast<std::uint16_t>(x % y)};
  });
}

}  // namespace

BENCHMARK(Routine);
BENCHMARK(Machine);
BENCHMARK_MAIN();
