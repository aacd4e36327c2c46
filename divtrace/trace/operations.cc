// What each method's routine spends, counted off its recorded rows.  Two
// operations leave no row of their own, and are added here: the compare
// that ends divsub's loop (the divisor no longer fits) and the one that
// ends divalign's alignment (the doubled divisor passes the dividend, or
// the loop stops for its top bit or its count, the compare made first).
// A test of a sign or of zero is no operation: the register's top bit, or
// its bits together, read as they stand.
#include "trace.h"

namespace trace {

Operations operations(const Trace& t) {
  Operations ops;
  for (const Row& r : t.rows) {
    // Looked for only where a row has it: divsub's 65,535 rows have not,
    // and a field not there is looked for in every field the row has.
    const bool subtracted =
        t.method != Method::Subtract && r["subtracted"] != 0;
    switch (t.method) {
      case Method::Combined:
      case Method::Packed:
      case Method::InPlace:
      case Method::ShiftedIn:
        // The remainder takes the dividend's next bit by a shift; divtotal
        // shifts its quotient as well, divbatch holds both in one register.
        ops.shifts += t.method == Method::ShiftedIn ? 2u : 1u;
        ++ops.comparisons;
        ops.subtractions += subtracted ? 1u : 0u;
        break;
      case Method::Aligned:
        // A doubling, or a position tried and the divisor halved after it.
        ++ops.shifts;
        ++ops.comparisons;
        ops.subtractions += subtracted ? 1u : 0u;
        break;
      case Method::Subtract:
        // The compare that let it in, the subtraction, the count up.
        ++ops.comparisons;
        ++ops.subtractions;
        ++ops.additions;
        break;
      case Method::Magnitudes:
        if (r.phase == Phase::Signs) {
          ops.negations += r["dividend_sign"] + r["divisor_sign"];
          break;
        }
        if (r.phase == Phase::SignFix) {
          ops.negations += r["quotient_negated"] + r["remainder_negated"];
          break;
        }
        [[fallthrough]];  // the restoring divider's steps
      case Method::Restoring:
        // A and Q shifted together, M subtracted, and added back when A
        // went negative; no compare with M.
        ops.shifts += 2;
        ++ops.subtractions;
        ops.additions += r["restored"] != 0 ? 1u : 0u;
        break;
      case Method::Multiply:
        switch (r.phase) {
          case Phase::PreShift:
            ++ops.shifts;
            break;
          case Phase::Product:
            ++ops.multiplications;
            break;
          case Phase::AddSequence:
            // n - t, halved, t added.
            ++ops.subtractions;
            ++ops.shifts;
            ++ops.additions;
            break;
          case Phase::PostShift:
            ops.shifts += r.bit > 0 ? 1u : 0u;
            break;
          case Phase::Compare:
            ++ops.comparisons;
            break;
          case Phase::Remainder:
            // n - q * d: q * d a multiply, or for a power of two a shift,
            // or q's 0 or 1 choosing d; d = 1 leaves 0, no work at all.
            if (t.choice.kind == constant::Kind::Multiply)
              ++ops.multiplications;
            if (t.choice.kind == constant::Kind::Power) ++ops.shifts;
            if (t.choice.kind != constant::Kind::One) ++ops.subtractions;
            break;
          default:
            break;
        }
        break;
      case Method::TwosComplement:
        if (r.phase == Phase::Convert) {
          ++ops.shifts;  // Q once more, its bit 0 set
          break;
        }
        if (r.phase == Phase::Correct) {
          // A -/+ M worked out when A is not 0 (and M is not), to see
          // whether it leaves 0; kept with Q's +/-1 when A is corrected.
          if (r["a_before"] == 0 || r["m"] == 0) break;
          bool subtract = r["subtracted"] != 0;
          (subtract ? ops.subtractions : ops.additions) += 1;
          if (r["corrected"] != 0)
            (subtract ? ops.additions : ops.subtractions) += 1;
          break;
        }
        ops.shifts += 2;
        (subtracted ? ops.subtractions : ops.additions) += 1;
        break;
      case Method::NonRestoring:
        if (r.phase == Phase::Correct) {
          ops.additions += r["added"] != 0 ? 1u : 0u;
          break;
        }
        // A and Q, two registers, shifted together; no compare with M.
        ops.shifts += 2;
        (subtracted ? ops.subtractions : ops.additions) += 1;
        break;
    }
  }
  if (t.method == Method::Combined) ++ops.shifts;  // the divisor set up
  if (t.method == Method::Aligned) ++ops.comparisons;
  if (t.method == Method::Subtract && t.quotient) ++ops.comparisons;
  return ops;
}

}  // namespace trace
