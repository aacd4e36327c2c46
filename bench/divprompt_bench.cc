// divprompt's long division with the remainder out-parameter against the
// machine's divide on the same operands, in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_operands.h"
#include "divprompt/division.h"

namespace {

// What the caller keeps: the quotient returned and the remainder left in
// its variable.
struct Kept {
  std::uint32_t quotient, remainder;
};

void Routine(benchmark::State& state) {
  bool right = dvbench::check(
      state, [](std::uint32_t a, std::uint32_t b, std::uint32_t& q,
                std::uint32_t& r) { q = divprompt::division(a, b, r); });
  if (!right) return;
  dvbench::time_divisions(state, [](std::uint32_t a, std::uint32_t b) {
    Kept k{};
    k.quotient = divprompt::division(a, b, k.remainder);
    return k;
  });
}

void Machine(benchmark::State& state) {
  dvbench::time_divisions(state, [](std::uint32_t a, std::uint32_t b) {
    return Kept{a / b, a % b};
  });
}

}  // namespace

BENCHMARK(Routine);
BENCHMARK(Machine);
BENCHMARK_MAIN();
