// divstream's long division with a packed result against the machine's
// divide on the same operands, in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_operands.h"
#include "divstream/division.h"

namespace {

void Routine(benchmark::State& state) {
  bool right = dvbench::check(
      state, [](std::uint32_t a, std::uint32_t b, std::uint32_t& q,
                std::uint32_t& r) {
        std::uint32_t word = division(a, b);
        q = word & 0xFFFFu;
        r = word >> 16;
      });
  if (!right) return;
  dvbench::time_divisions(
      state, [](std::uint32_t a, std::uint32_t b) { return division(a, b); });
}

// The same packed word, made by the machine's divide.
void Machine(benchmark::State& state) {
  dvbench::time_divisions(state, [](std::uint32_t a, std::uint32_t b) {
    return (a % b) << 16 | (a / b);
  });
}

}  // namespace

BENCHMARK(Routine);
BENCHMARK(Machine);
BENCHMARK_MAIN();
