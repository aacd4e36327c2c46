// Each method's divider as a circuit: the registers its routine uses, the
// arithmetic unit, the shifts, the test whose answer becomes the quotient
// bit, the step counter and the wires between them (circuit()); and what
// each row of a trace makes that circuit do (work()): the unit's
// operations in order, the registers shifted, and the parts lit.  The
// figure (writers/circuit_svg.cc) draws the first; a step-through lights
// the second, so that the circuit shown cannot say other than the trace.
#ifndef DIV_DIVTRACE_TRACE_CIRCUIT_H_
#define DIV_DIVTRACE_TRACE_CIRCUIT_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "trace.h"

namespace trace {

enum class Op { Subtract, Add, Compare, Negate, Multiply };
std::string_view op_id(Op op);  // "subtract", "add", ...

// What the circuit does at one row, or before the first (the divisor set
// up) or after the last (divsub's last comparison), that no row shows.
struct Work {
  std::vector<Op> unit;
  std::uint32_t shifts = 0;
  // The parts lit, by name: "register-a", "unit", "shift-a", "test",
  // "quotient-bit", "counter", "wire-m-unit", "wire-unit-a".
  std::vector<std::string> lit;
};

// The circuit's own parts.  Each register is drawn with its width; the
// value it shows at a row is the row's field `shows` names for its phase.
struct CircuitRegister {
  const char* key;
  int width;
  bool is_signed;
  // The row's field that holds the register after a step of each phase;
  // a phase not named leaves it as it was.
  std::vector<std::pair<Phase, const char*>> shows;
};
struct Circuit {
  // Registers the unit reads (the operand side, drawn above it) and the
  // ones it writes or the steps shift (drawn below it).
  std::vector<CircuitRegister> inputs, working;
  // The unit's operations, as its label says them: "−", "− +", "cmp −".
  std::vector<Op> ops;
  // Where the quotient bit goes, or nullptr (divsub counts it up).
  const char* quotient_into;
  // The registers the steps shift, and the wires that can be lit.
  std::vector<const char*> shifted;
  std::vector<std::string> wires;
};
Circuit circuit(const Trace& t);

// Row `i` of the trace, on its circuit `c` (circuit(t), made once for
// all its rows); and the work before the first row and after the last,
// empty where there is none.
Work row_work(const Trace& t, const Circuit& c, std::size_t i);
// The same into `into`, which may hold another row's work: its lists and
// their strings keep their room, so that a writer of many rows, reusing
// one Work, makes few strings.
void row_work(const Trace& t, const Circuit& c, std::size_t i, Work& into);
Work start_work(const Trace& t);
Work end_work(const Trace& t);

}  // namespace trace

#endif  // DIV_DIVTRACE_TRACE_CIRCUIT_H_
