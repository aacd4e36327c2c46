#include "render.h"

#include <utility>

#include "walk.h"

namespace trace {

Document make_document(std::string typed_dividend, std::string typed_divisor,
                       std::uint32_t dividend, std::uint32_t divisor,
                       const std::vector<Method>& methods, Lang lang,
                       bool all_steps, int width) {
  Document doc;
  doc.typed_dividend = std::move(typed_dividend);
  doc.typed_divisor = std::move(typed_divisor);
  doc.dividend = dividend;
  doc.divisor = divisor;
  for (Method m : methods)
    doc.traces.push_back(run(m, dividend, divisor, width));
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

std::string operands_line(const Document& doc) {
  return say(
      doc.lang == Lang::Fr ? "{0} : {1} {2}, {3} {4}" : "{0}: {1} {2}, {3} {4}",
      {std::string(term(Term::Operands, doc.lang)),
       std::string(term(Term::Dividend, doc.lang)), dec(doc.dividend),
       std::string(term(Term::Divisor, doc.lang)), dec(doc.divisor)});
}

std::vector<Phase> phases(Method m) {
  switch (m) {
    case Method::Aligned:
      return {Phase::Align, Phase::Walk};
    case Method::Subtract:
      return {Phase::Subtract};
    case Method::NonRestoring:
      return {Phase::Step, Phase::Correct};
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
  }
  return n;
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
    reasons += " (" + std::string(textbook(doc.lang)) + ")";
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
  // only where a "-" made it so.
  auto typed = [&](const std::string& as_typed, std::uint32_t value) {
    if (as_typed != dec(value)) {
      bool minus = as_typed.find('-') != std::string::npos;
      out.paragraph(say(term(minus ? Term::Typed : Term::ReadAs, lang),
                        {as_typed, dec(value)}));
    }
  };
  typed(doc.typed_dividend, doc.dividend);
  typed(doc.typed_divisor, doc.divisor);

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
      if (t.method == Method::Aligned) {
        out.subheading(std::string(term(
            phase == Phase::Align ? Term::Alignment : Term::WalkDown, lang)));
      } else if (phase == Phase::Correct) {
        out.subheading("Correction");
      }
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
                   {dec(*t.quotient), dec(*t.remainder)});
    }
    out.paragraph(std::string(term(Term::Result, lang)) +
                  (lang == Lang::Fr ? " : " : ": ") + result);
    out.paragraph(operations_line(operations(t), lang));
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
}

}  // namespace trace
