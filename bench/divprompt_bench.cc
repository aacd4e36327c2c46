// divprompt's long division with the remainder out-parameter against the
// machine's divide on the same operands, in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_operands.h"
#include "divprompt/division.h"

namespace {

void Routine(benchmark::State& state) {
  dvbench::time_remainder_out(
      state, [](std::uint32_t a, std::uint32_t b, std::uint32_t& r) {
        return divprompt::division(a, b, r);
      });
}

void Machine(benchmark::State& state) { dvbench::time_machine(state); }

}  // namespace

BENCHMARK(Routine);
BENCHMARK(Machine);
BENCHMARK_MAIN();
