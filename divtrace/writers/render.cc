#include "render.h"

#include "../trace/operand.h"
#include "walk.h"

namespace trace {

Document make_document(std::string typed_dividend, std::string typed_divisor,
                       std::uint32_t dividend, std::uint32_t divisor,
                       const std::vector<Method>& methods, Lang lang,
                       bool all_steps, int width) {
  Document doc;
  const Typed typed_a = typed_as(typed_dividend);
  const Typed typed_d = typed_as(typed_divisor);
  // Without the white space around them: a tab, a line end or a vertical
  // tab typed there would break the title's line and the notes' in every
  // format, and HTML cannot carry a vertical tab at all.
  doc.typed_dividend = trimmed(typed_dividend);
  doc.typed_divisor = trimmed(typed_divisor);
  doc.dividend = dividend;
  doc.divisor = divisor;
  for (Method m : methods) {
    doc.traces.push_back(run(m, dividend, divisor, width));
    doc.traces.back().typed_dividend = typed_a;
    doc.traces.back().typed_divisor = typed_d;
    if (is_signed(m) && !doc.signed_division) {
      doc.signed_division = SignedDivision{signed_bits(dividend, width),
                                           signed_bits(divisor, width), width};
    }
  }
  const std::int64_t a = typed_value(dividend, typed_a);
  const std::int64_t d = typed_value(divisor, typed_d);
  if (!doc.signed_division && (a < 0 || d < 0)) {
    // The most negative number of which C type, if any.
    int type = 0;
    for (int bits : {8, 16, 32}) {
      if (type == 0 && a == -(std::int64_t{1} << (bits - 1))) type = bits;
    }
    doc.signed_division = SignedDivision{a, d, type};
  }
  doc.exact = exact(dividend, divisor);
  doc.summary = summarize(doc.traces, doc.exact);
  doc.lang = lang;
  doc.all_steps = all_steps;
  return doc;
}

std::string hex(std::uint32_t v, int width) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string s = "0x";
  for (int shift = (width - 1) / 4 * 4; shift >= 0; shift -= 4) {
    std::uint32_t digit = (v >> shift) & 0xFu;
    // The top digit of a width not a multiple of four holds fewer bits.
    if (shift + 4 > width) digit &= (1u << (width - shift)) - 1;
    s += kDigits[digit];
  }
  return s;
}

std::string binary(std::uint32_t v, int width) {
  std::string s;
  for (int bit = width - 1; bit >= 0; --bit) {
    s += ((v >> bit) & 1u) != 0 ? '1' : '0';
    if (bit == 16) {
      s += " | ";
    } else if (bit > 0 && bit % 4 == 0) {
      s += ' ';
    }
  }
  return s;
}

std::size_t columns(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) {
    // Every byte but UTF-8's continuation bytes starts a character.
    if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++n;
  }
  return n;
}

std::vector<const Row*> shown_rows(const Document& doc, const Trace& t,
                                   std::size_t& left_out,
                                   std::size_t& cut_after) {
  constexpr std::size_t kEnds = 10;
  std::vector<const Row*> rows;
  left_out = 0;
  cut_after = t.rows.size();
  bool cut = t.method == Method::Subtract && !doc.all_steps &&
             t.rows.size() > 2 * kEnds;
  for (std::size_t i = 0; i < t.rows.size(); ++i) {
    if (cut && i >= kEnds && i < t.rows.size() - kEnds) continue;
    rows.push_back(&t.rows[i]);
  }
  if (cut) {
    left_out = t.rows.size() - 2 * kEnds;
    cut_after = kEnds;
  }
  return rows;
}

std::vector<std::string> printed_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    if (end > from) lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

namespace {

bool any_signed(const Document& doc) {
  for (const Trace& t : doc.traces) {
    if (is_signed(t.method)) return true;
  }
  return false;
}

bool all_signed(const Document& doc) {
  for (const Trace& t : doc.traces) {
    if (!is_signed(t.method)) return false;
  }
  return !doc.traces.empty();
}

}  // namespace

std::string operands_line(const Document& doc) {
  // Where only signed dividers divide, the operands as they read them.
  bool signed_only = all_signed(doc);
  return say(
      doc.lang == Lang::Fr ? "{0} : {1} {2}, {3} {4}" : "{0}: {1} {2}, {3} {4}",
      {std::string(term(Term::Operands, doc.lang)),
       std::string(term(Term::Dividend, doc.lang)),
       signed_only ? sdec(doc.signed_division->dividend) : dec(doc.dividend),
       std::string(term(Term::Divisor, doc.lang)),
       signed_only ? sdec(doc.signed_division->divisor) : dec(doc.divisor)});
}

std::string result_dec(const Trace& t, std::uint32_t v) {
  return is_signed(t.method) ? sdec(static_cast<std::int32_t>(v)) : dec(v);
}

ConventionsSaid conventions_of(const Document& doc) {
  ConventionsSaid said;
  if (!doc.signed_division) return said;
  const SignedDivision& d = *doc.signed_division;
  bool fr = doc.lang == Lang::Fr;
  said.title = term(Term::Conventions, doc.lang);
  if (std::optional<Conventions> c = conventions(d)) {
    said.lead = say(term(Term::ConventionsOf, doc.lang),
                    {sdec(d.dividend), sdec(d.divisor)});
    for (Convention k : kConventions) {
      said.rows.push_back({std::string(convention_name(k, doc.lang)),
                           sdec(c->of(k).quotient), sdec(c->of(k).remainder),
                           std::string(convention_rule(k, doc.lang)),
                           std::string(convention_who(k))});
    }
  } else {
    said.lead = say(fr ? "{0} / 0 n'a de quotient dans aucune convention."
                       : "{0} / 0 has no quotient in any convention.",
                    {sdec(d.dividend)});
  }
  for (Edge e : edges(d)) {
    ConventionsSaid::EdgeSaid edge{edge_title(e, d, doc.lang), {}};
    for (const EdgeFact* f : edge_facts(e)) {
      edge.who_does.emplace_back(f->who, edge_does(*f, d, doc.lang));
    }
    said.edges.push_back(edge);
  }
  return said;
}

std::vector<Phase> phases(Method m) {
  switch (m) {
    case Method::Aligned:
      return {Phase::Align, Phase::Walk};
    case Method::Subtract:
      return {Phase::Subtract};
    case Method::NonRestoring:
      return {Phase::Step, Phase::Correct};
    case Method::Magnitudes:
      return {Phase::Signs, Phase::Step, Phase::SignFix};
    case Method::TwosComplement:
      return {Phase::Step, Phase::Convert, Phase::Correct};
    case Method::Multiply:
      return {Phase::PreShift,  Phase::Product, Phase::AddSequence,
              Phase::PostShift, Phase::Compare, Phase::Remainder};
    case Method::Restoring:
    default:
      return {Phase::Step};
  }
}

std::string row_name(const Row& r, Lang lang) {
  std::string n = dec(r.number);
  switch (r.phase) {
    case Phase::Step:
      return say("{0} {1} (bit {2})", {std::string(term(Term::Step, lang)), n,
                                       dec(static_cast<std::uint32_t>(r.bit))});
    case Phase::Align:
      return std::string(term(Term::Doubling, lang)) + " " + n;
    case Phase::Walk:
      return std::string(term(Term::Position, lang)) + " " +
             dec(static_cast<std::uint32_t>(r.bit));
    case Phase::Subtract:
      return std::string(term(Term::Subtraction, lang)) + " " + n;
    case Phase::Correct:
      return "Correction";  // the same word in French and English
    case Phase::Signs:
      return lang == Lang::Fr ? "Signes" : "Signs";
    case Phase::SignFix:
      return lang == Lang::Fr ? "Signes remis" : "Signs put back";
    case Phase::Convert:
      return "Conversion";
    case Phase::PreShift:
      return lang == Lang::Fr ? "Décalage préalable" : "Pre-shift";
    case Phase::Product:
      return lang == Lang::Fr ? "Produit" : "Product";
    case Phase::AddSequence:
      return lang == Lang::Fr ? "Séquence d'addition" : "Add sequence";
    case Phase::PostShift:
      return lang == Lang::Fr ? "Décalage final" : "Last shift";
    case Phase::Compare:
      return lang == Lang::Fr ? "Comparaison" : "Comparison";
    case Phase::Remainder:
      return lang == Lang::Fr ? "Reste" : "Remainder";
  }
  return n;
}

std::string phase_title(Method m, Phase p, Lang lang) {
  bool fr = lang == Lang::Fr;
  switch (p) {
    case Phase::Align:
      return std::string(term(Term::Alignment, lang));
    case Phase::Walk:
      return std::string(term(Term::WalkDown, lang));
    case Phase::Correct:
      return "Correction";
    case Phase::Signs:
      return fr ? "Signes et valeurs absolues" : "Signs and magnitudes";
    case Phase::SignFix:
      return fr ? "Signes remis" : "Signs put back";
    case Phase::Convert:
      return fr ? "Conversion du quotient" : "The quotient converted";
    case Phase::Step:
      // By magnitudes, the restoring divider's steps between the signs.
      if (m == Method::Magnitudes) {
        return fr ? "Division des valeurs absolues" : "The magnitudes divided";
      }
      break;
    default:
      break;
  }
  return "";
}

std::string programs_of(Method m) {
  std::string joined;
  for (std::string_view p : method_programs(m)) {
    if (!joined.empty()) joined += ", ";
    joined += p;
  }
  // No program runs the textbook's divider: its own name instead.
  return joined.empty() ? std::string(method_id(m)) : joined;
}

std::uint32_t value_of(const std::vector<Field>& fields, const char* key) {
  for (const Field& f : fields) {
    if (std::string_view(f.key) == key) return f.value;
  }
  return 0;
}

std::vector<std::string> summary_cells(const Document& doc, const SummaryRow& s,
                                       const Trace& t) {
  std::string none(term(Term::None, doc.lang));
  std::string reasons;
  for (Why w : s.why) {
    if (!reasons.empty()) reasons += doc.lang == Lang::Fr ? " ; " : "; ";
    reasons += why(w, t, doc.lang);
  }
  if (reasons.empty() && !s.differs) reasons = term(Term::Same, doc.lang);
  if (method_programs(t.method).empty()) {
    reasons += " (" +
               std::string(t.method == Method::Multiply ? compilers(doc.lang)
                                                        : textbook(doc.lang)) +
               ")";
  }
  if (is_signed(t.method)) {
    const std::optional<SignedExact>& e = s.signed_exact;
    return {s.quotient ? result_dec(t, *s.quotient) : none,
            s.remainder ? result_dec(t, *s.remainder) : none,
            e ? sdec(e->quotient) : none, e ? sdec(e->remainder) : none,
            reasons};
  }
  return {s.quotient ? dec(*s.quotient) : none,
          s.remainder ? dec(*s.remainder) : none,
          doc.exact ? dec(doc.exact->quotient) : none,
          doc.exact ? dec(doc.exact->remainder) : none, reasons};
}

void walk(const Document& doc, Page& out) {
  Lang lang = doc.lang;
  out.title(say(lang == Lang::Fr ? "{0} : {1} / {2}" : "{0}: {1} / {2}",
                {std::string(term(Term::Title, lang)), doc.typed_dividend,
                 doc.typed_divisor}));
  {
    std::string line = operands_line(doc);
    line += '.';
    out.paragraph(line);
  }
  // How an operand not typed as its plain decimal value was read: in
  // binary, in hexadecimal, with leading zeros or a sign; modulo 2^32 said
  // only where a "-" made it so.  The signed dividers read it otherwise:
  // where they do, both readings are said.
  const bool unsigned_read = !all_signed(doc);
  const bool signed_read = any_signed(doc);
  auto typed = [&](const std::string& as_typed, std::uint32_t value,
                   std::int64_t read) {
    if (unsigned_read && as_typed != dec(value)) {
      bool minus = as_typed.find('-') != std::string::npos;
      out.paragraph(say(term(minus ? Term::Typed : Term::ReadAs, lang),
                        {as_typed, dec(value)}));
    }
    if (signed_read && as_typed != std::to_string(read)) {
      out.paragraph(
          say(term(Term::ReadAsSigned, lang),
              {as_typed, sdec(read),
               dec(static_cast<std::uint32_t>(doc.signed_division->width))}));
    }
  };
  const SignedDivision none;
  const SignedDivision& sd = signed_read ? *doc.signed_division : none;
  typed(doc.typed_dividend, doc.dividend, sd.dividend);
  typed(doc.typed_divisor, doc.divisor, sd.divisor);

  for (const Trace& t : doc.traces) {
    out.heading(programs_of(t.method) + " — " +
                std::string(method_name(t.method, lang)));
    for (const std::string& note : operand_notes(t, lang)) {
      out.paragraph(note);
    }
    out.subheading(std::string(term(Term::Start, lang)));
    out.state(t.start_layout(), t.start);

    std::size_t left_out = 0;
    std::size_t cut_after = 0;
    std::vector<const Row*> rows = shown_rows(doc, t, left_out, cut_after);
    for (Phase phase : phases(t.method)) {
      std::string title = phase_title(t.method, phase, lang);
      if (!title.empty()) out.subheading(title);
      bool open = false;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = *rows[i];
        if (r.phase != phase) continue;
        if (!open) out.begin_rows(t, phase);
        open = true;
        out.row(t, r, says(t, r, lang));
        if (i + 1 == cut_after && left_out > 0) {
          out.left_out(say(term(Term::Left, lang),
                           {dec(static_cast<std::uint32_t>(left_out))}));
        }
      }
      if (open) out.end_rows();
      // Said even when the phase had no row: an alignment that did not
      // double, a divisor that never fitted.
      std::string after = after_phase(t, phase, lang);
      if (!after.empty()) out.paragraph(after);
    }

    std::string result;
    if (!t.quotient) {
      result = std::string(term(Term::ResultNone, lang));
    } else if (t.word) {
      result = say(term(Term::ResultWord, lang),
                   {dec(*t.quotient), dec(*t.remainder), hex(*t.word, 32)});
    } else {
      result = say(term(Term::ResultPlain, lang),
                   {result_dec(t, *t.quotient), result_dec(t, *t.remainder)});
    }
    out.paragraph(std::string(term(Term::Result, lang)) +
                  (lang == Lang::Fr ? " : " : ": ") + result);
    out.paragraph(operations_line(operations(t), lang, operations_said(t)));
    for (std::string_view program : method_programs(t.method)) {
      bool any = false;
      for (const Trace::Printed& p : t.printed) {
        if (p.program != program) continue;
        any = true;
        out.paragraph(
            p.file.empty()
                ? say(term(Term::WritesConsole, lang), {std::string(program)})
                : say(term(Term::Writes, lang),
                      {std::string(program), std::string(p.file)}));
        out.quoted(printed_lines(p.text));
      }
      if (!any) {
        out.paragraph(say(term(Term::AsksAgain, lang), {std::string(program)}));
      }
    }
  }
  if (doc.traces.size() > 1) out.summary(doc);
  if (doc.signed_division) out.conventions(doc);
}

}  // namespace trace
