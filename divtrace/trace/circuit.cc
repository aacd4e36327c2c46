// The circuits and what each row does to them.  A register is lit as
// written exactly when the row changes its value; the unit when it works;
// a register's shift path when the row shifts it; the test when the row
// decides by a comparison or a sign; the quotient bit's wire when the row
// sets a bit of 1; the counter at each step of a counted loop; a wire
// when its value travels.  The operations add up to operations()'s, which
// counts them its own way: the test holds the two to each other.
#include "circuit.h"

#include <algorithm>

namespace trace {

namespace {

using Shows = std::vector<std::pair<Phase, const char*>>;

// The value a register holds after `row` (or at the start, row < 0).
std::uint32_t held(const Trace& t, const CircuitRegister& reg, long row) {
  for (long k = row; k >= 0; --k) {
    const Row& r = t.rows[static_cast<std::size_t>(k)];
    for (const auto& [phase, field] : reg.shows) {
      if (phase == r.phase) return r[field];
    }
  }
  for (const Field& f : t.start) {
    if (std::string_view(f.key) == reg.key) return f.value;
  }
  return 0;
}

// A row's work as it is made, into a Work that may hold the work of a
// row before: its names are written over, each string's room kept, so
// that a writer of divsub's 65,535 rows makes a string for few of them.
struct Making {
  Work& work;
  std::size_t named = 0;  // work.lit's names beyond are the row before's
};

void lit(Making& w, std::string_view a, std::string_view b = {},
         std::string_view c = {}) {
  if (w.named == w.work.lit.size()) w.work.lit.emplace_back();
  std::string& name = w.work.lit[w.named++];
  name.clear();
  name.reserve(a.size() + b.size() + c.size());
  name.append(a).append(b).append(c);
}
void read(Making& w, const char* key) { lit(w, "wire-", key, "-unit"); }
void written(Making& w, const char* key) { lit(w, "wire-unit-", key); }
void shift(Making& w, const char* key) {
  ++w.work.shifts;
  lit(w, "shift-", key);
}
void op(Making& w, Op o) { w.work.unit.push_back(o); }

// The division by a constant's: the multiply writes both halves; the add
// sequence works on the high half; the last shift takes it to the
// quotient; the remainder is n - q * d.
void multiply_work(const Trace& t, const Row& r, Making& w) {
  switch (r.phase) {
    case Phase::PreShift:
      shift(w, "dividend");
      break;
    case Phase::Product:
      read(w, "dividend");
      read(w, "multiplier");
      op(w, Op::Multiply);
      written(w, "high");
      written(w, "low");
      break;
    case Phase::AddSequence:
      read(w, "dividend");
      read(w, "high");
      op(w, Op::Subtract);
      shift(w, "high");
      op(w, Op::Add);
      written(w, "high");
      break;
    case Phase::PostShift:
      if (r.bit > 0) shift(w, "high");
      break;
    case Phase::Compare:
      read(w, "dividend");
      read(w, "divisor");
      op(w, Op::Compare);
      lit(w, "test");
      break;
    case Phase::Remainder:
      if (t.choice.kind == constant::Kind::One) break;
      if (t.choice.kind == constant::Kind::Multiply) {
        read(w, "quotient");
        read(w, "divisor");
        op(w, Op::Multiply);
        written(w, "low");
      }
      if (t.choice.kind == constant::Kind::Power) shift(w, "quotient");
      read(w, "dividend");
      op(w, Op::Subtract);
      written(w, "remainder");
      break;
    default:
      break;
  }
}

// The row's own work, its registers' changes aside.
void step_work(const Trace& t, const Row& r, Making& w) {
  const bool fits = r["subtracted"] != 0;
  switch (t.method) {
    case Method::Multiply:
      break;  // multiply_work
    case Method::Combined:
      shift(w, "register");
      read(w, "register");
      read(w, "divisor_shifted");
      op(w, Op::Compare);
      if (fits) {
        op(w, Op::Subtract);
        written(w, "register");
      }
      lit(w, "test");
      break;
    case Method::Packed:
    case Method::ShiftedIn:
    case Method::InPlace:
      shift(w, "remainder");
      if (t.method == Method::ShiftedIn) shift(w, "quotient");
      read(w, "remainder");
      read(w, "divisor");
      op(w, Op::Compare);
      if (fits) {
        op(w, Op::Subtract);
        written(w, "remainder");
      }
      lit(w, "test");
      break;
    case Method::Aligned:
      shift(w, "divisor");
      read(w, "dividend");
      read(w, "divisor");
      op(w, Op::Compare);
      if (r.phase == Phase::Walk && fits) {
        op(w, Op::Subtract);
        written(w, "dividend");
      }
      lit(w, "test");
      break;
    case Method::Subtract:
      read(w, "dividend");
      read(w, "divisor");
      op(w, Op::Compare);
      op(w, Op::Subtract);
      written(w, "dividend");
      op(w, Op::Add);  // the quotient counted up
      written(w, "quotient");
      lit(w, "test");
      break;
    case Method::Restoring:
    case Method::NonRestoring:
    case Method::Magnitudes:
    case Method::TwosComplement:
      switch (r.phase) {
        case Phase::Step: {
          shift(w, "a");
          shift(w, "q");
          read(w, "a");
          read(w, "m");
          bool subtract = r.has("restored") || fits;
          op(w, subtract ? Op::Subtract : Op::Add);
          if (r["restored"] != 0) op(w, Op::Add);
          written(w, "a");
          lit(w, "test");
          break;
        }
        case Phase::Correct:
          if (t.method == Method::NonRestoring) {
            lit(w, "test");
            if (r["added"] != 0) {
              read(w, "a");
              read(w, "m");
              op(w, Op::Add);
              written(w, "a");
            }
            break;
          }
          // Two's complement: A -/+ M worked out where A is not 0 (nor M),
          // kept with Q's +/-1 when A is corrected.
          lit(w, "test");
          if (r["a_before"] == 0 || r["m"] == 0) break;
          read(w, "a");
          read(w, "m");
          op(w, fits ? Op::Subtract : Op::Add);
          if (r["corrected"] != 0) {
            written(w, "a");
            read(w, "q");
            op(w, fits ? Op::Add : Op::Subtract);
            written(w, "q");
          }
          break;
        case Phase::Convert:
          shift(w, "q");
          break;
        case Phase::Signs:
          // A negative operand's magnitude through the unit, a positive
          // one copied as it is.
          struct Taken {
            const char *sign, *from, *into;
          };
          for (const Taken& o : {Taken{"dividend_sign", "dividend", "q"},
                                 Taken{"divisor_sign", "divisor", "m"}}) {
            if (r[o.sign] == 0) continue;
            read(w, o.from);
            op(w, Op::Negate);
            written(w, o.into);
          }
          lit(w, "test");
          break;
        case Phase::SignFix:
          for (const auto& [negated, key] :
               {std::pair<const char*, const char*>{"quotient_negated", "q"},
                std::pair<const char*, const char*>{"remainder_negated",
                                                    "a"}}) {
            if (r[negated] == 0) continue;
            read(w, key);
            op(w, Op::Negate);
            written(w, key);
          }
          lit(w, "test");
          break;
        default:
          break;
      }
      break;
  }
  if (t.method == Method::Multiply) multiply_work(t, r, w);
  if (r.phase == Phase::Step || r.phase == Phase::Align ||
      r.phase == Phase::Walk) {
    lit(w, "counter");
  }
  if (r.has("quotient_bit") && r["quotient_bit"] != 0) {
    lit(w, "quotient-bit");
  }
}

}  // namespace

std::string_view op_id(Op op) {
  switch (op) {
    case Op::Subtract:
      return "subtract";
    case Op::Add:
      return "add";
    case Op::Compare:
      return "compare";
    case Op::Negate:
      return "negate";
    case Op::Multiply:
      return "multiply";
  }
  return "";
}

Circuit circuit(const Trace& t) {
  const int n = t.width;
  const Phase S = Phase::Step;
  switch (t.method) {
    case Method::Combined:
      return {{{"divisor_shifted", 32, false, {}}},
              {{"register", 32, false, {{S, "register_after"}}}},
              {Op::Compare, Op::Subtract},
              "register",
              {"register", "divisor_shifted"},
              {"wire-divisor_shifted-unit", "wire-register-unit",
               "wire-unit-register"}};
    case Method::Packed:
    case Method::ShiftedIn:
    case Method::InPlace: {
      const int wide = t.method == Method::Packed ? 16 : 32;
      const int divisor =
          t.method == Method::Packed && t.divisor > 0xFFFFu ? 32 : wide;
      std::vector<const char*> shifted = {"remainder"};
      if (t.method == Method::ShiftedIn) shifted.push_back("quotient");
      return {
          {{"divisor", divisor, false, {}}},
          {{"remainder", wide, false, {{S, "remainder_after"}}},
           {"quotient", wide, false, {{S, "quotient_after"}}}},
          {Op::Compare, Op::Subtract},
          "quotient",
          shifted,
          {"wire-divisor-unit", "wire-remainder-unit", "wire-unit-remainder"}};
    }
    case Method::Aligned:
      return {
          {{"divisor",
            32,
            false,
            {{Phase::Align, "divisor_after"}, {Phase::Walk, "divisor"}}}},
          {{"dividend", 32, false, {{Phase::Walk, "remainder_after"}}},
           {"quotient", 32, false, {{Phase::Walk, "quotient_after"}}}},
          {Op::Compare, Op::Subtract},
          "quotient",
          {"divisor"},
          {"wire-divisor-unit", "wire-dividend-unit", "wire-unit-dividend"}};
    case Method::Subtract:
      return {{{"divisor", 16, false, {}}},
              {{"dividend", 16, false, {{Phase::Subtract, "dividend_after"}}},
               {"quotient", 16, false, {{Phase::Subtract, "quotient_after"}}}},
              {Op::Compare, Op::Subtract, Op::Add},
              nullptr,
              {},
              {"wire-divisor-unit", "wire-dividend-unit", "wire-unit-dividend",
               "wire-unit-quotient"}};
    case Method::Restoring:
    case Method::NonRestoring:
      return {
          {{"m", n, false, {}}},
          {{"a", 2 * n, true, {{S, "a_after"}, {Phase::Correct, "a_after"}}},
           {"q", n, false, {{S, "q_after"}}}},
          {Op::Subtract, Op::Add},
          "q",
          {"a", "q"},
          {"wire-m-unit", "wire-a-unit", "wire-unit-a"}};
    case Method::Magnitudes:
      // M, written by the signs' phase, is drawn with the registers the
      // unit writes.
      return {
          {{"dividend", n, true, {}}, {"divisor", n, true, {}}},
          {{"a", 2 * n, true, {{S, "a_after"}, {Phase::SignFix, "remainder"}}},
           {"q",
            n,
            false,
            {{Phase::Signs, "dividend_magnitude"},
             {S, "q_after"},
             {Phase::SignFix, "quotient"}}},
           {"m", n, false, {{Phase::Signs, "divisor_magnitude"}}}},
          {Op::Negate, Op::Subtract, Op::Add},
          "q",
          {"a", "q"},
          {"wire-dividend-unit", "wire-divisor-unit", "wire-m-unit",
           "wire-a-unit", "wire-q-unit", "wire-unit-m", "wire-unit-a",
           "wire-unit-q"}};
    case Method::Multiply: {
      const Phase P = Phase::Product;
      return {{{"dividend",
                n,
                false,
                {{Phase::PreShift, "dividend_shifted"},
                 {Phase::Remainder, "dividend"}}},
               {"divisor", n, false, {}},
               {"multiplier", n, false, {}}},
              {{"high", n, false, {{P, "high"}, {Phase::AddSequence, "sum"}}},
               {"low", n, false, {{P, "low"}, {Phase::Remainder, "product"}}},
               {"quotient",
                n,
                false,
                {{Phase::PostShift, "quotient"}, {Phase::Compare, "quotient"}}},
               {"remainder", n, false, {{Phase::Remainder, "remainder"}}}},
              {Op::Multiply, Op::Subtract, Op::Add},
              nullptr,
              {"dividend", "high", "quotient"},
              {"wire-dividend-unit", "wire-multiplier-unit",
               "wire-divisor-unit", "wire-high-unit", "wire-quotient-unit",
               "wire-unit-high", "wire-unit-low", "wire-unit-remainder"}};
    }
    case Method::TwosComplement:
      return {
          {{"m", n, true, {}}},
          {{"a", 2 * n, true, {{S, "a_after"}, {Phase::Correct, "a_after"}}},
           {"q",
            n,
            false,
            {{S, "q_after"},
             {Phase::Convert, "q_after"},
             {Phase::Correct, "q_after"}}}},
          {Op::Subtract, Op::Add},
          "q",
          {"a", "q"},
          {"wire-m-unit", "wire-a-unit", "wire-q-unit", "wire-unit-a",
           "wire-unit-q"}};
  }
  return {};
}

void row_work(const Trace& t, const Circuit& c, std::size_t i, Work& into) {
  into.unit.clear();
  into.shifts = 0;
  Making w{into};
  const Row& r = t.rows[i];
  step_work(t, r, w);
  // The comparison that ends divalign's alignment, made after its last
  // doubling, is carried by that row.
  if (t.method == Method::Aligned && r.phase == Phase::Align &&
      (i + 1 == t.rows.size() || t.rows[i + 1].phase != Phase::Align)) {
    op(w, Op::Compare);
  }
  const long row = static_cast<long>(i);
  for (const auto* side : {&c.inputs, &c.working}) {
    for (const CircuitRegister& reg : *side) {
      // A row whose phase does not show the register leaves it as it was:
      // no walk back to the row that last did, which made divsub's 65,535
      // rows quadratic.
      bool shown =
          std::any_of(reg.shows.begin(), reg.shows.end(),
                      [&](const auto& s) { return s.first == r.phase; });
      if (shown && held(t, reg, row) != held(t, reg, row - 1)) {
        lit(w, "register-", reg.key);
      }
    }
  }
  if (!into.unit.empty()) lit(w, "unit");
  const auto named = into.lit.begin() + static_cast<std::ptrdiff_t>(w.named);
  std::sort(into.lit.begin(), named);
  into.lit.erase(std::unique(into.lit.begin(), named), into.lit.end());
}

Work row_work(const Trace& t, const Circuit& c, std::size_t i) {
  Work w;
  // Room for the most a row makes (a textbook divider's step lights
  // eleven parts), so that neither list grows as it is made.
  w.unit.reserve(4);
  w.lit.reserve(12);
  row_work(t, c, i, w);
  return w;
}

// Work no row shows: divbatch's divisor moved up 16 places before the
// first step; divalign's comparison that ends an alignment without a
// doubling; the comparison that ends divsub's loop.
Work start_work(const Trace& t) {
  Work w;
  Making m{w};
  if (t.method == Method::Combined) {
    shift(m, "divisor_shifted");
    w.lit = {"register-divisor_shifted", "shift-divisor_shifted"};
  }
  if (t.method == Method::Aligned &&
      (t.rows.empty() || t.rows.front().phase != Phase::Align)) {
    op(m, Op::Compare);
    w.lit = {"test", "unit", "wire-dividend-unit", "wire-divisor-unit"};
  }
  return w;
}

Work end_work(const Trace& t) {
  Work w;
  Making m{w};
  if (t.method == Method::Subtract && t.quotient) {
    op(m, Op::Compare);
    w.lit = {"test", "unit", "wire-dividend-unit", "wire-divisor-unit"};
  }
  return w;
}

}  // namespace trace
