// divstream's long division with a packed result against the machine's
// divide on the same operands, in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_operands.h"
#include "divstream/division.h"

namespace {

void Routine(benchmark::State& state) {
  dvbench::time_packed(state, [](std::uint32_t a, std::uint32_t b) {
    return divstream::division(a, b);
  });
}

void Machine(benchmark::State& state) { dvbench::time_machine_packed(state); }

}  // namespace

BENCHMARK(Routine);
BENCHMARK(Machine);
BENCHMARK_MAIN();
