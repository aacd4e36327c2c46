// What each row makes the circuit do, held to the trace: over random pairs
// and widths and the fixed cases, the circuit's work adds up to the
// summary's operations, count for count (operations() counts them its own
// way); the unit subtracts exactly at the steps whose rows say so; the
// quotient bit's wire is lit exactly where a bit of 1 is set; a register
// is lit exactly where its value changes; and only the figure's own parts
// are ever lit.
#include "circuit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "trace.h"

namespace trace {
namespace {

bool has(const std::vector<std::string>& lit, const std::string& part) {
  return std::find(lit.begin(), lit.end(), part) != lit.end();
}

// A register's value before and after a row, by the row's own fields
// where it shows both: an account of its own of which register changes.
struct Change {
  Method method;
  Phase phase;
  const char* part;
  const char *before, *after;
};
const Change kChanges[] = {
    {Method::Combined, Phase::Step, "register-register", "register_before",
     "register_after"},
    {Method::Packed, Phase::Step, "register-remainder", "remainder_before",
     "remainder_after"},
    {Method::ShiftedIn, Phase::Step, "register-remainder", "remainder_before",
     "remainder_after"},
    {Method::InPlace, Phase::Step, "register-remainder", "remainder_before",
     "remainder_after"},
    {Method::Aligned, Phase::Align, "register-divisor", "divisor_before",
     "divisor_after"},
    {Method::Aligned, Phase::Walk, "register-dividend", "remainder_before",
     "remainder_after"},
    {Method::Subtract, Phase::Subtract, "register-dividend", "dividend_before",
     "dividend_after"},
    {Method::Restoring, Phase::Step, "register-a", "a_before", "a_after"},
    {Method::NonRestoring, Phase::Step, "register-a", "a_before", "a_after"},
    {Method::NonRestoring, Phase::Correct, "register-a", "a_before", "a_after"},
    {Method::Magnitudes, Phase::Step, "register-a", "a_before", "a_after"},
    {Method::TwosComplement, Phase::Step, "register-a", "a_before", "a_after"},
    {Method::TwosComplement, Phase::Convert, "register-q", "q_before",
     "q_after"},
    {Method::TwosComplement, Phase::Correct, "register-a", "a_before",
     "a_after"},
};

std::string check(const Trace& t) {
  const std::string what = std::string(method_id(t.method)) + " " +
                           std::to_string(t.dividend) + " / " +
                           std::to_string(t.divisor) + " at " +
                           std::to_string(t.width) + ": ";
  const Circuit c = circuit(t);
  // Every part the figure has.
  std::set<std::string> parts = {"unit", "test", "counter"};
  if (c.quotient_into != nullptr) parts.insert("quotient-bit");
  for (const auto* side : {&c.inputs, &c.working}) {
    for (const CircuitRegister& r : *side) {
      parts.insert(std::string("register-") + r.key);
    }
  }
  for (const char* key : c.shifted) parts.insert(std::string("shift-") + key);
  parts.insert(c.wires.begin(), c.wires.end());

  Operations sum;
  auto add = [&](const Work& w) -> std::string {
    sum.shifts += w.shifts;
    for (Op o : w.unit) {
      switch (o) {
        case Op::Subtract:
          ++sum.subtractions;
          break;
        case Op::Add:
          ++sum.additions;
          break;
        case Op::Compare:
          ++sum.comparisons;
          break;
        case Op::Negate:
          ++sum.negations;
          break;
        case Op::Multiply:
          ++sum.multiplications;
          break;
      }
    }
    for (const std::string& p : w.lit) {
      if (parts.count(p) == 0) return "lit " + p + ", no such part";
    }
    return "";
  };
  std::string wrong = add(start_work(t));
  for (std::size_t i = 0; i < t.rows.size() && wrong.empty(); ++i) {
    const Row& r = t.rows[i];
    const Work w = row_work(t, c, i);
    wrong = add(w);
    const std::string row = "row " + std::to_string(i + 1) + ": ";
    const bool subtracts =
        std::count(w.unit.begin(), w.unit.end(), Op::Subtract) > 0;
    if (r.phase == Phase::Step || r.phase == Phase::Walk ||
        r.phase == Phase::Subtract) {
      // The step's own account of whether it subtracted.
      bool said = r.has("subtracted") ? r["subtracted"] != 0 : true;
      if (wrong.empty() && subtracts != said) {
        wrong = row + "the unit subtracts: " + (subtracts ? "yes" : "no");
      }
    }
    bool bit = r.has("quotient_bit") && r["quotient_bit"] != 0;
    if (wrong.empty() && has(w.lit, "quotient-bit") != bit) {
      wrong = row + "the quotient bit's wire";
    }
    for (const Change& ch : kChanges) {
      if (ch.method != t.method || ch.phase != r.phase || !wrong.empty()) {
        continue;
      }
      bool changed = r[ch.before] != r[ch.after];
      if (has(w.lit, ch.part) != changed) {
        wrong = row + ch.part + (changed ? " changed, not lit" : " lit");
      }
    }
    if (wrong.empty() && has(w.lit, "unit") != !w.unit.empty()) {
      wrong = row + "the unit lit without working, or the other way";
    }
  }
  if (wrong.empty()) wrong = add(end_work(t));
  const Operations ops = operations(t);
  if (wrong.empty() &&
      (sum.shifts != ops.shifts || sum.comparisons != ops.comparisons ||
       sum.subtractions != ops.subtractions || sum.additions != ops.additions ||
       sum.negations != ops.negations ||
       sum.multiplications != ops.multiplications)) {
    wrong = "the circuit's work is not the operations counted";
  }
  return wrong.empty() ? "" : what + wrong;
}

TEST(Circuit, FollowsEachRowAndAddsUpToTheOperations) {
  const std::uint32_t fixed[][2] = {{100, 7}, {70000, 7}, {65535, 1},
                                    {0, 5},   {5, 0},     {0u - 7u, 2}};
  for (Method m : kMethods) {
    for (const auto& p : fixed) {
      EXPECT_EQ(check(run(m, p[0], p[1])), "");
      EXPECT_EQ(check(run(m, p[0], p[1], 4)), "");
    }
  }
  std::mt19937 gen(20261222);
  for (int i = 0; i < 3000; ++i) {
    Method m = kMethods[gen() % std::size(kMethods)];
    int width =
        kMinWidth + static_cast<int>(gen() % (kMaxWidth - kMinWidth + 1));
    auto a = static_cast<std::uint32_t>(gen());
    auto b = static_cast<std::uint32_t>(gen());
    if (i % 2 == 0) a &= 0xFFFFu;
    if (i % 3 == 0) b &= 0xFu;
    if (m == Method::Subtract) b |= 0x100u;  // a few hundred subtractions
    std::string wrong = check(run(m, a, b, width));
    ASSERT_EQ(wrong, "");
  }
}

// What a writer of many rows does: one Work, made into for each row in
// turn, rows of many parts lit before rows of few and the other way, one
// method's rows after another's.  Each row must find in it what a Work of
// its own holds, nothing of the row before left over.
TEST(Circuit, AWorkMadeIntoAgainHoldsEachRowsOwn) {
  const std::uint32_t fixed[][2] = {
      {100, 7}, {70000, 7}, {0, 5}, {5, 0}, {0u - 7u, 2}};
  std::mt19937 gen(20261217);
  Work reused;
  for (int i = 0; i < 300; ++i) {
    for (Method m : kMethods) {
      const bool first = i < static_cast<int>(std::size(fixed));
      const std::uint32_t a = first ? fixed[i][0] : gen() & 0xFFFFFu;
      const std::uint32_t b = first ? fixed[i][1] : (gen() & 0x3FFu) | 0x40u;
      const int width =
          kMinWidth + static_cast<int>(gen() % (kMaxWidth - kMinWidth + 1));
      const Trace t = run(m, a, b, width);
      const Circuit c = circuit(t);
      const std::size_t n = t.rows.size();
      for (std::size_t k = 0; k < 2 * n; ++k) {
        const std::size_t row = k < n ? k : 2 * n - 1 - k;  // then back
        row_work(t, c, row, reused);
        const Work own = row_work(t, c, row);
        ASSERT_TRUE(reused.unit == own.unit && reused.shifts == own.shifts &&
                    reused.lit == own.lit)
            << method_id(m) << " " << a << " / " << b << " at " << width
            << ", row " << row + 1 << (k < n ? "" : " on the way back");
      }
    }
  }
}

}  // namespace
}  // namespace trace
