#include "trace.h"

#include <cstring>
#include <memory>
#include <vector>

#include "../../common/writer.h"
#include "../../divalign/division.h"
#include "../../divbatch/division.h"
#include "../../divprompt/division.h"
#include "../../divstream/division.h"
#include "../../divsub/division.h"
#include "../../divtotal/division.h"
#include "multiply_trace.h"
#include "signed.h"
#include "textbook.h"
#include "width.h"

namespace trace {

namespace {

// A writer never flushed, whose bytes stay in its buffer to be read back:
// one for the thread, emptied for each use.  Its buffer is large for a
// stack, and made anew for every line it cost more than the division
// traced (under the sanitizers, a mapping of its own each time).  A use
// ends before the next begins.
dv::Writer& scratch() {
  thread_local auto writer = std::make_unique<dv::Writer>(-1, false);
  writer->discard();
  return *writer;
}

// A program's printf line for one result, as the program writes it.
template <class... V>
std::string printed(std::string_view format, V... values) {
  dv::Writer& line = scratch();
  line.format(format, values...);
  return std::string(line.pending());
}

// The observers: each keeps every step as a row of named numbers.

struct CombinedSteps {
  Trace& t;
  void step(std::int32_t index, std::uint32_t before, std::uint32_t moved,
            std::uint32_t shifted, bool fits, std::uint32_t after) {
    Row r;
    r.number = static_cast<std::uint32_t>(index + 1);
    r.bit = 15 - index;
    r.add("register_before", before);
    r.add("bit_out", before >> 31);
    r.add("register_shifted", moved);
    r.add("divisor_shifted", shifted);
    r.add_flag("subtracted", fits);
    r.add("quotient_bit", fits ? 1 : 0);
    r.add("register_after", after);
    r.add("remainder", after >> 16);
    t.rows.push_back(r);
  }
};

// The three long divisions of 16 steps report alike.
struct LongSteps {
  Trace& t;
  void step(std::int32_t bit, std::uint32_t before, std::uint32_t compared,
            bool fits, std::uint32_t after, std::uint32_t quotient) {
    Row r;
    r.number = static_cast<std::uint32_t>(16 - bit);
    r.bit = bit;
    r.add("remainder_before", before);
    r.add("bit_in", compared & 1u);
    r.add("remainder_compared", compared);
    r.add("divisor", t.divisor);
    r.add_flag("subtracted", fits);
    r.add("quotient_bit", fits ? 1 : 0);
    r.add("remainder_after", after);
    r.add("quotient_after", quotient);
    t.rows.push_back(r);
  }
};

struct AlignedSteps {
  Trace& t;
  void doubled(std::int32_t count, std::uint32_t before, std::uint32_t after) {
    Row r;
    r.phase = Phase::Align;
    r.number = static_cast<std::uint32_t>(count);
    r.add("dividend", t.dividend);
    r.add("divisor_before", before);
    r.add("divisor_after", after);
    t.rows.push_back(r);
  }
  void tried(std::int32_t position, std::uint32_t before, std::uint32_t divisor,
             bool fits, std::uint32_t after, std::uint32_t quotient) {
    Row r;
    r.phase = Phase::Walk;
    r.number = ++walked;
    r.bit = position;
    r.add("remainder_before", before);
    r.add("divisor", divisor);
    r.add_flag("subtracted", fits);
    r.add("quotient_bit", fits ? 1 : 0);
    r.add("remainder_after", after);
    r.add("quotient_after", quotient);
    t.rows.push_back(r);
    remainder = after;
  }
  std::uint32_t walked = 0;
  std::uint32_t remainder = 0;
};

struct SubtractSteps {
  Trace& t;
  std::uint16_t divisor;
  void step(std::uint16_t quotient, std::uint16_t before, std::uint16_t after) {
    Row r;
    r.phase = Phase::Subtract;
    r.number = quotient;
    r.add("dividend_before", before);
    r.add("divisor", divisor);
    r.add("dividend_after", after);
    r.add("quotient_after", quotient);
    t.rows.push_back(r);
  }
};

}  // namespace

std::int64_t signed_value(const Field& f) {
  if (f.is_signed) return static_cast<std::int32_t>(f.value);
  return f.value;
}

bool accepted(Method m, std::uint32_t dividend, std::uint32_t divisor) {
  switch (m) {
    case Method::Combined:
    case Method::ShiftedIn:
      return dividend <= 65535 && divisor != 0 && divisor <= 65535;
    case Method::Aligned:
      return divisor != 0;
    default:
      return true;
  }
}

namespace {

void run_combined(Trace& t) {
  t.start = {{"register", t.dividend}, {"divisor_shifted", t.divisor << 16}};
  CombinedSteps steps{t};
  std::uint32_t word =
      divbatch::division_observed(t.dividend, t.divisor, steps);
  t.word = word;
  t.quotient = word & 0xFFFFu;
  t.remainder = word >> 16;
  if (accepted(t.method, t.dividend, t.divisor)) {
    t.printed.push_back({"divbatch", "reponse.txt",
                         printed(kDivbatchLine, 1, t.dividend, t.divisor,
                                 *t.quotient, *t.remainder)});
    t.printed.push_back({"divslash", "reponse.txt",
                         printed(kDivslashLine, 0, t.dividend, t.divisor,
                                 *t.quotient, *t.remainder)});
  }
}

void run_packed(Trace& t) {
  t.start = {{"remainder", 0}, {"quotient", 0}, {"divisor", t.divisor}};
  LongSteps steps{t};
  std::uint32_t word =
      divstream::division_observed(t.dividend, t.divisor, steps);
  t.word = word;
  t.quotient = word & 0xFFFFu;
  t.remainder = word >> 16;
  t.printed.push_back({"divstream", "solution.txt",
                       printed(kDivstreamLine, 1, t.dividend, t.divisor,
                               *t.quotient, *t.remainder)});
}

void run_shifted_in(Trace& t) {
  t.start = {{"remainder", 0}, {"quotient", 0}, {"divisor", t.divisor}};
  LongSteps steps{t};
  std::uint32_t remainder = 0;
  t.quotient =
      divtotal::division_observed(t.dividend, t.divisor, remainder, steps);
  t.remainder = remainder;
  if (accepted(t.method, t.dividend, t.divisor)) {
    t.printed.push_back({"divtotal", "",
                         printed(divtotal::kDivtotalLine, 1, t.dividend,
                                 t.divisor, *t.quotient, remainder)});
    t.printed.push_back({"divtotal", "resultats.txt",
                         printed(divtotal::kDivtotalRecord, 1, t.dividend,
                                 t.divisor, *t.quotient, remainder)});
  }
}

void run_in_place(Trace& t) {
  t.start = {{"remainder", 0}, {"quotient", 0}, {"divisor", t.divisor}};
  LongSteps steps{t};
  std::uint32_t remainder = 0;
  t.quotient =
      divprompt::division_observed(t.dividend, t.divisor, remainder, steps);
  t.remainder = remainder;
  t.printed.push_back({"divprompt", "resultats.txt",
                       printed(divprompt::kDivpromptLine, 1, t.dividend,
                               t.divisor, *t.quotient, remainder)});
}

void run_aligned(Trace& t) {
  t.start = {{"dividend", t.dividend}, {"divisor", t.divisor}, {"quotient", 0}};
  AlignedSteps steps{t};
  // The routine's own console line is the first the program shows.
  dv::Writer& console = scratch();
  t.quotient =
      divalign::divisionBinaire_observed(t.dividend, t.divisor, console, steps);
  t.remainder = steps.remainder;
  t.aligned = t.divisor;
  for (const Row& r : t.rows) {
    if (r.phase != Phase::Align) continue;
    t.doublings = r.number;
    t.aligned = r["divisor_after"];
  }
  // Why the alignment stopped where it did: the usual test, or our own
  // rule for dividends from 2^31 up (and for a zero divisor).
  if (t.aligned > t.dividend) {
    t.stop = Trace::Stop::Exceeds;
  } else if (t.aligned & 0x80000000u) {
    t.stop = Trace::Stop::TopBit;
  } else {
    t.stop = Trace::Stop::MostDoublings;
  }
  if (accepted(t.method, t.dividend, t.divisor)) {
    console.format(kQuotientLine, *t.quotient);
    t.printed.push_back({"divalign", "", std::string(console.pending())});
  } else {
    t.printed.push_back({"divalign", "Untitled1.txt", kZeroDivisorLine});
  }
}

void run_subtract(Trace& t) {
  // %hu: the program holds the low 16 bits of each operand.
  auto dividend = static_cast<std::uint16_t>(t.dividend & 0xFFFFu);
  auto divisor = static_cast<std::uint16_t>(t.divisor & 0xFFFFu);
  t.start = {{"dividend", dividend}, {"divisor", divisor}, {"quotient", 0}};
  SubtractSteps steps{t, divisor};
  // Its rows counted beforehand: 65,535 of them grown into would be
  // copied over twice as they came.
  t.rows.reserve(subtractions(dividend, divisor));
  dv::Writer& console = scratch();
  std::uint16_t quotient = 0;
  std::uint16_t remainder = 0;
  divsub::division_observed(dividend, divisor, &quotient, &remainder, console,
                            steps);
  if (divisor == 0) {
    t.printed.push_back({"divsub", "", std::string(console.pending())});
    return;
  }
  t.quotient = quotient;
  t.remainder = remainder;
  t.printed.push_back(
      {"divsub", "",
       printed(kDivsubLine, dividend, divisor, quotient, remainder)});
}

struct Exactly {
  std::uint32_t remainder = 0;
  template <class... V>
  void doubled(const V&...) {}
  void tried(std::int32_t, std::uint32_t, std::uint32_t, bool,
             std::uint32_t after, std::uint32_t) {
    remainder = after;
  }
};

}  // namespace

std::string_view method_id(Method m) {
  switch (m) {
    case Method::Combined:
      return "divbatch";
    case Method::Packed:
      return "divstream";
    case Method::Aligned:
      return "divalign";
    case Method::Subtract:
      return "divsub";
    case Method::ShiftedIn:
      return "divtotal";
    case Method::InPlace:
      return "divprompt";
    case Method::Restoring:
      return "restoring";
    case Method::NonRestoring:
      return "nonrestoring";
    case Method::Magnitudes:
      return "magnitudes";
    case Method::TwosComplement:
      return "twoscomplement";
    case Method::Multiply:
      return "multiply";
  }
  return "";
}

bool is_textbook(Method m) {
  return m == Method::Restoring || m == Method::NonRestoring || is_signed(m) ||
         m == Method::Multiply;
}

bool is_signed(Method m) {
  return m == Method::Magnitudes || m == Method::TwosComplement;
}

std::vector<std::string_view> method_programs(Method m) {
  if (m == Method::Combined) return {"divbatch", "divslash"};
  if (is_textbook(m)) return {};
  return {method_id(m)};
}

bool method_of_program(std::string_view program, Method& m) {
  for (Method each : kMethods) {
    if (method_id(each) == program) {
      m = each;
      return true;
    }
    for (std::string_view p : method_programs(each)) {
      if (p == program) {
        m = each;
        return true;
      }
    }
  }
  return false;
}

std::string_view phase_id(Phase p) {
  switch (p) {
    case Phase::Step:
      return "step";
    case Phase::Align:
      return "align";
    case Phase::Walk:
      return "walk";
    case Phase::Subtract:
      return "subtract";
    case Phase::Correct:
      return "correction";
    case Phase::Signs:
      return "signs";
    case Phase::SignFix:
      return "sign_fix";
    case Phase::Convert:
      return "convert";
    case Phase::PreShift:
      return "pre_shift";
    case Phase::Product:
      return "product";
    case Phase::AddSequence:
      return "add_sequence";
    case Phase::PostShift:
      return "post_shift";
    case Phase::Compare:
      return "compare";
    case Phase::Remainder:
      return "remainder";
  }
  return "";
}

const Field* Row::find(const char* key) const {
  // The keys are string literals, which the linker merges: comparing
  // addresses finds them at once, a trace being read millions of times
  // in the tests.  Equal texts at other addresses are found all the same;
  // a key the row has not (divsub's rows are asked whether they
  // subtracted) is told from each field by its first letter mostly.
  for (std::size_t i = 0; i < count; ++i) {
    if (fields[i].key == key) return &fields[i];
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (fields[i].key[0] == key[0] && std::strcmp(fields[i].key, key) == 0) {
      return &fields[i];
    }
  }
  return nullptr;
}

std::uint32_t Row::operator[](const char* key) const {
  const Field* f = find(key);
  return f != nullptr ? f->value : 0;
}

bool Row::has(const char* key) const { return find(key) != nullptr; }

std::vector<Register> Trace::layout(Phase p) const {
  switch (method) {
    case Method::Combined:
      return {{"register_before", 32},
              {"register_shifted", 32},
              {"divisor_shifted", 32},
              {"register_after", 32}};
    case Method::Packed:
      // The divisor is compared at its full width: drawn so when it has
      // bits above the register's sixteen.
      return {{"remainder_before", 16},
              {"remainder_compared", 16},
              {"divisor", divisor > 0xFFFFu ? 32 : 16},
              {"remainder_after", 16},
              {"quotient_after", 16}};
    case Method::ShiftedIn:
    case Method::InPlace:
      return {{"remainder_before", 32},
              {"remainder_compared", 32},
              {"divisor", 32},
              {"remainder_after", 32},
              {"quotient_after", 32}};
    case Method::Aligned:
      if (p == Phase::Align) {
        return {
            {"dividend", 32}, {"divisor_before", 32}, {"divisor_after", 32}};
      }
      return {{"remainder_before", 32},
              {"divisor", 32},
              {"remainder_after", 32},
              {"quotient_after", 32}};
    case Method::Subtract:
      return {{"dividend_before", 16},
              {"divisor", 16},
              {"dividend_after", 16},
              {"quotient_after", 16}};
    case Method::Restoring:
    case Method::NonRestoring:
      return textbook_layout(*this, p);
    case Method::Magnitudes:
    case Method::TwosComplement:
      return signed_layout(*this, p);
    case Method::Multiply:
      return multiply_layout(*this, p);
  }
  return {};
}

std::vector<Register> Trace::start_layout() const {
  switch (method) {
    case Method::Combined:
      return {{"register", 32}, {"divisor_shifted", 32}};
    case Method::Packed:
      return {{"remainder", 16},
              {"quotient", 16},
              {"divisor", divisor > 0xFFFFu ? 32 : 16}};
    case Method::ShiftedIn:
    case Method::InPlace:
      return {{"remainder", 32}, {"quotient", 32}, {"divisor", 32}};
    case Method::Aligned:
      return {{"dividend", 32}, {"divisor", 32}, {"quotient", 32}};
    case Method::Subtract:
      return {{"dividend", 16}, {"divisor", 16}, {"quotient", 16}};
    case Method::Restoring:
    case Method::NonRestoring:
      return textbook_start_layout(*this);
    case Method::Magnitudes:
    case Method::TwosComplement:
      return signed_start_layout(*this);
    case Method::Multiply:
      return multiply_start_layout(*this);
  }
  return {};
}

std::vector<Register> Trace::asks(Phase p) const {
  if (is_signed(method)) return signed_asks(*this, p);
  if (method == Method::Multiply) return multiply_asks(*this, p);
  if (is_textbook(method)) return textbook_asks(*this, p);
  int wide = method == Method::Packed || method == Method::Subtract ? 16 : 32;
  switch (p) {
    case Phase::Step:
      if (method == Method::Combined) {
        return {{"register_shifted", 32},
                {"quotient_bit", 1},
                {"register_after", 32}};
      }
      return {{"remainder_compared", wide},
              {"quotient_bit", 1},
              {"remainder_after", wide},
              {"quotient_after", wide}};
    case Phase::Align:
      return {{"divisor_after", 32}};
    case Phase::Walk:
      return {
          {"quotient_bit", 1}, {"remainder_after", 32}, {"quotient_after", 32}};
    case Phase::Subtract:
      return {{"dividend_after", 16}, {"quotient_after", 16}};
    default:
      break;  // the textbook's, above
  }
  return {};
}

std::vector<const char*> Trace::gives(Phase p) const {
  if (is_signed(method)) return signed_gives(*this, p);
  if (method == Method::Multiply) return multiply_gives(p);
  switch (p) {
    case Phase::Step:
      if (is_textbook(method)) return {"m"};
      return {method == Method::Combined ? "divisor_shifted" : "divisor"};
    case Phase::Align:
      return {"dividend"};
    case Phase::Walk:
      // The divisor at each position comes from the alignment worked out
      // before: shown, it would give the last doubling away.
      return {};
    case Phase::Subtract:
      return {"divisor"};
    case Phase::Correct:
      return {"m"};
    default:
      break;
  }
  return {};
}

Trace run(Method m, std::uint32_t dividend, std::uint32_t divisor, int width) {
  Trace t;
  t.method = m;
  t.dividend = dividend;
  t.divisor = divisor;
  if (is_textbook(m)) t.width = width;
  switch (m) {
    case Method::Combined:
      run_combined(t);
      break;
    case Method::Packed:
      run_packed(t);
      break;
    case Method::Aligned:
      run_aligned(t);
      break;
    case Method::Subtract:
      run_subtract(t);
      break;
    case Method::ShiftedIn:
      run_shifted_in(t);
      break;
    case Method::InPlace:
      run_in_place(t);
      break;
    case Method::Restoring:
    case Method::NonRestoring:
      run_textbook(t);
      break;
    case Method::Magnitudes:
    case Method::TwosComplement:
      run_signed(t);
      break;
    case Method::Multiply:
      run_multiply(t);
      break;
  }
  return t;
}

std::optional<Exact> exact(std::uint32_t dividend, std::uint32_t divisor) {
  if (divisor == 0) return std::nullopt;
  Exactly steps;
  std::uint32_t q =
      divalign::divisionBinaire_observed(dividend, divisor, scratch(), steps);
  return Exact{q, steps.remainder};
}

std::uint32_t subtractions(std::uint32_t dividend, std::uint32_t divisor) {
  std::optional<Exact> e = exact(dividend & 0xFFFFu, divisor & 0xFFFFu);
  return e ? e->quotient : 0;
}

std::vector<SummaryRow> summarize(const std::vector<Trace>& traces,
                                  const std::optional<Exact>& exact) {
  std::vector<SummaryRow> rows;
  for (const Trace& t : traces) {
    SummaryRow s;
    s.method = t.method;
    s.quotient = t.quotient;
    s.remainder = t.remainder;
    s.differs = !exact || !t.quotient || *t.quotient != exact->quotient ||
                *t.remainder != exact->remainder;
    std::vector<Why>& why = s.why;
    std::uint32_t low_divisor = t.divisor & 0xFFFFu;
    switch (t.method) {
      case Method::Combined: {
        if (!s.differs) break;
        if (t.divisor > 0xFFFFu) why.push_back(Why::DivisorReduced);
        if (low_divisor == 0) {
          why.push_back(Why::DivisorZero);
          break;
        }
        bool lost = false;
        for (const Row& r : t.rows) lost = lost || r["bit_out"] != 0;
        if (lost) {
          why.push_back(Why::BitLost);
        } else if (t.dividend > 0xFFFFu) {
          why.push_back(Why::QuotientTooWide);
        }
        break;
      }
      case Method::Packed:
      case Method::ShiftedIn:
      case Method::InPlace:
        if (!s.differs) break;
        if (t.divisor == 0) why.push_back(Why::DivisorZero);
        if (t.dividend > 0xFFFFu) why.push_back(Why::DividendReduced);
        break;
      case Method::Aligned:
        if (t.divisor == 0) why.push_back(Why::DivisorZero);
        break;
      case Method::Subtract:
        if (low_divisor == 0) {
          why.push_back(Why::NoResult);
        } else if (s.differs) {
          why.push_back(Why::OperandsReduced);
        }
        break;
      case Method::Restoring:
      case Method::NonRestoring:
        textbook_why(t, s);
        break;
      case Method::Magnitudes:
      case Method::TwosComplement:
        signed_judge(t, s);
        break;
      case Method::Multiply:
        if ((t.divisor & textbook::low_bits(t.width)) == 0) {
          s.why.push_back(Why::NoConstant);
        } else {
          textbook_why(t, s);
        }
        break;
    }
    if (!accepted(t.method, t.dividend, t.divisor)) {
      why.push_back(Why::Refused);
    }
    rows.push_back(s);
  }
  return rows;
}

}  // namespace trace
