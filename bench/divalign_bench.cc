// divalign's aligned-shift division against the machine's divide on the
// same operands, in the same run.  The routine writes its remainder line
// on the console it is given; here that is a real writer on the null
// device (null_console.h), so its figure holds the line's formatting and
// buffering as the program pays them.  Two references therefore: the
// machine's divide alone, and the machine's divide writing the same line
// through the same kind of writer, the fair match for the whole routine.
// The routine's passes follow the quotient's length (one alignment
// doubling per quotient bit), so the figure holds for these operands.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_operands.h"
#include "bench/null_console.h"
#include "divalign/division.h"
#include "divalign/division_testing.h"

namespace {

void Routine(benchmark::State& state) {
  bool right = dvbench::check(state, [](std::uint32_t a, std::uint32_t b,
                                        std::uint32_t& q, std::uint32_t& r) {
    // The remainder is read back from the line the routine wrote.
    static dvtest::Console read_back;
    dvtest::Binaire got = read_back.divide(a, b);
    q = got.error.empty() ? got.quotient : ~0u;
    r = got.reste;
  });
  if (!right) return;
  static dvbench::NullConsole console;
  dvbench::time_divisions(state, [](std::uint32_t a, std::uint32_t b) {
    return divalign::divisionBinaire(a, b, console.writer);
  });
}

void Machine(benchmark::State& state) { dvbench::time_machine(state); }

void MachineWithLine(benchmark::State& state) {
  static dvbench::NullConsole console;
  dvbench::time_divisions(state, [](std::uint32_t a, std::uint32_t b) {
    console.writer.format("Reste : %u\n", a % b);
    return a / b;
  });
}

}  // namespace

BENCHMARK(Routine);
BENCHMARK(Machine);
BENCHMARK(MachineWithLine);
BENCHMARK_MAIN();
