// The formats for programs rather than people: CSV (RFC 4180) with one
// line per step of every method, and one JSON document holding it all.
// Both always hold every row.
#include "../trace/circuit.h"
#include "walk.h"

namespace trace {

namespace {

// Every field a row of any method can have, in the CSV's column order.
const char* const kFieldKeys[] = {
    "register_before",    "register_shifted", "bit_out",
    "divisor_shifted",    "bit_in",           "remainder_before",
    "remainder_compared", "dividend",         "divisor_before",
    "divisor_after",      "divisor",          "dividend_before",
    "dividend_after",     "subtracted",       "quotient_bit",
    "register_after",     "remainder_after",  "remainder",
    "quotient_after"};
// The textbook's dividers', after them, only when one is traced: the
// programs' methods keep their columns as they were.  The restoring
// divider's own two come last, only when it is traced.
const char* const kTextbookKeys[] = {"a_before", "a_shifted", "q_shifted", "m",
                                     "added",    "a_after",   "q_after"};
// The order of these lists is the order of the columns, so an entry put in the middle moves every
// column after it. A key missing from all three lists still gets a column, found by the scan in
// write_csv.
const char* const kRestoringKeys[] = {"a_subtracted", "restored"};

// A field's value as a number, with its sign for a signed register.
std::string number(const Field& f) {
  // Held in 64 bits, so that negating the lowest 32-bit value, -2147483648, cannot overflow.
  std::int64_t v = signed_value(f);
  return v < 0 ? "-" + std::to_string(-v) : std::to_string(v);
}

// Quotes a cell only if it holds a comma, a quote or a line break, and doubles the quotes inside.
// The text a "b", c has five commas, quotes and letters to keep apart from the separators, and
// comes out as "a ""b"", c".
std::string csv_field(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// A JSON string appended where it goes, made no string of its own: a
// document of divsub's 65,535 rows holds over a million.
void append_string(std::string& out, std::string_view s) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  // Runs of characters that stand as they are (UTF-8 among them) go in
  // whole: a page's module writes a document for every key typed.
  std::size_t run = 0;
  // The index goes one past the last character on purpose: that extra turn appends the final run,
  // which no escaped character ends.
  for (std::size_t i = 0; i <= s.size(); ++i) {
    // Taken as unsigned, since a plain char may be negative: a UTF-8 byte such as 0xC3 would then
    // compare below 0x20 and be escaped as a control character.
    auto u = i < s.size() ? static_cast<unsigned char>(s[i]) : 0u;
    if (i < s.size() && u >= 0x20 && u != '"' && u != '\\') continue;
    // Appends what lies between the last escaped character and this one. The run may be empty, as
    // between two quotes in a row or at the end of the string, where run equals the size and the
    // append adds nothing.
    out.append(s, run, i - run);
    run = i + 1;
    if (i == s.size()) break;
    char c = s[i];
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 0xFu];
    }
  }
  out += '"';
}

}  // namespace

std::string json_string(std::string_view s) {
  std::string out;
  // The two extra bytes are the surrounding quotes; a string with escapes grows past this
  // reservation.
  out.reserve(s.size() + 2);
  append_string(out, s);
  return out;
}

namespace {

// An absent value is written as null, which keeps it apart from a result of 0.
std::string json_number(const std::optional<std::uint32_t>& v) {
  return v ? dec(*v) : "null";
}

std::string json_signed(std::int64_t v) {
  return v < 0 ? "-" + std::to_string(-v) : std::to_string(v);
}

// A result as the method gives it, signed for a signed divider.
std::string json_result(const Trace& t, const std::optional<std::uint32_t>& v) {
  if (!v || !is_signed(t.method)) return json_number(v);
  // Reads the value as a full 32-bit two's complement number: 0xFFFFFFFE gives -2, while
  // 0x000000FE gives 254. A negative result of a narrower divider must therefore already be
  // sign-extended in the trace.
  return json_signed(static_cast<std::int32_t>(*v));
}

std::string json_division(std::int64_t quotient, std::int64_t remainder) {
  return "{\"quotient\": " + json_signed(quotient) +
         ", \"remainder\": " + json_signed(remainder) + "}";
}

// Writes a key and its value without braces, so that the caller can place it among an object's
// other members. A flag becomes true or false here, while the CSV passes the same field through
// number.
void append_field(const Field& f, std::string& out) {
  append_string(out, f.key);
  out += ": ";
  out += f.flag ? (f.value != 0 ? "true" : "false") : number(f);
}

std::string json_field(const Field& f) {
  std::string out;
  append_field(f, out);
  return out;
}

std::string json_strings(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ", ";
    out += json_string(items[i]);
  }
  return out + "]";
}

// The signed member is written just for a signed register; a reader takes its absence to mean
// unsigned. The order of the list is kept.
std::string json_registers(const std::vector<Register>& regs, Lang lang) {
  std::string out = "[";
  for (std::size_t i = 0; i < regs.size(); ++i) {
    if (i > 0) out += ", ";
    out += "{\"key\": " + json_string(regs[i].key) +
           ", \"label\": " + json_string(label(regs[i].key, lang)) +
           ", \"width\": " + dec(static_cast<std::uint32_t>(regs[i].width)) +
           (regs[i].is_signed ? ", \"signed\": true" : "") + "}";
  }
  return out + "]";
}

std::string json_operations(const Operations& ops) {
  return "{\"shifts\": " + dec(ops.shifts) +
         ", \"comparisons\": " + dec(ops.comparisons) +
         ", \"subtractions\": " + dec(ops.subtractions) +
         ", \"additions\": " + dec(ops.additions) +
         ", \"negations\": " + dec(ops.negations) +
         ", \"multiplications\": " + dec(ops.multiplications) + "}";
}

// What the circuit does: its unit's operations in order, the registers
// shifted, the parts lit.
void append_work(const Work& w, std::string& out) {
  // Prints unit, shifts and lit, the three members JsonRows::row compares before it reuses this
  // text. A member added here must be added to that comparison too, or a row could carry the
  // previous row's value.
  out += "{\"unit\": [";
  for (std::size_t i = 0; i < w.unit.size(); ++i) {
    if (i > 0) out += ", ";
    append_string(out, op_id(w.unit[i]));
  }
  out += "], \"shifts\": ";
  out += dec(w.shifts);
  out += ", \"lit\": [";
  for (std::size_t i = 0; i < w.lit.size(); ++i) {
    if (i > 0) out += ", ";
    append_string(out, w.lit[i]);
  }
  out += "]}";
}

std::string json_work(const Work& w) {
  std::string out;
  append_work(w, out);
  return out;
}

// A method's entry up to its steps, "\"steps\": [" included.
void method_head(const Document& doc, const Trace& t, std::string& out) {
  // Leaves both the method's object and its steps array open. The rows come next, then
  // method_tail, which closes the two; the pieces are valid JSON only in that order.
  Lang lang = doc.lang;
  out += "    {\n      \"method\": " + json_string(method_id(t.method));
  std::vector<std::string> programs;
  for (std::string_view p : method_programs(t.method)) programs.emplace_back(p);
  out += ",\n      \"programs\": " + json_strings(programs);
  out += ",\n      \"name\": " + json_string(method_name(t.method, lang));
  if (is_textbook(t.method)) {
    out += ",\n      \"width\": " + dec(static_cast<std::uint32_t>(t.width));
  }
  if (t.method == Method::Multiply) {
    // As a compiler writes them, at the width and for a 32-bit unsigned
    // int: null where that width has no multiplier for the divisor.
    auto choice = [](const constant::Choice& c) -> std::string {
      if (c.kind != constant::Kind::Multiply) return "null";
      return "{\"multiplier\": " + std::to_string(c.multiplier) +
             ", \"pre_shift\": " + std::to_string(c.pre_shift) +
             ", \"post_shift\": " + std::to_string(c.post_shift) +
             ", \"adds\": " + (c.adds ? "true" : "false") + "}";
    };
    out += ",\n      \"constant\": " + choice(t.choice) +
           ",\n      \"constant_32\": " + choice(t.choice_32);
  }
  out += ",\n      \"notes\": " + json_strings(operand_notes(t, lang));
  std::string start = "{";
  for (std::size_t i = 0; i < t.start.size(); ++i) {
    if (i > 0) start += ", ";
    start += json_field(t.start[i]);
  }
  out += ",\n      \"start\": " + start + "}";
  // How each kind of row is drawn: which fields are registers, and how
  // wide, so that a reader can draw them without knowing the method.
  out += ",\n      \"registers\": {\n        \"start\": " +
         json_registers(t.start_layout(), lang);
  // The phases come from the method, not from the rows, so a phase in which this trace took no
  // step still has its layout listed.
  for (Phase p : phases(t.method)) {
    out += ",\n        " + json_string(phase_id(p)) + ": " +
           json_registers(t.layout(p), lang);
  }
  out += "\n      }";
  // What a learner works out at each step, and what a worksheet may give.
  out += ",\n      \"practice\": {";
  bool first = true;
  for (Phase p : phases(t.method)) {
    std::string gives = "[";
    for (const char* key : t.gives(p)) {
      // The text begins with the opening bracket, so a size above 1 means that a key is already
      // there and a comma is due.
      if (gives.size() > 1) gives += ", ";
      gives += json_string(key);
    }
    out += std::string(first ? "\n        " : ",\n        ") +
           json_string(phase_id(p)) +
           ": {\"asks\": " + json_registers(t.asks(p), lang) +
           ", \"gives\": " + gives + "]}";
    first = false;
  }
  out += "\n      }";
  out += ",\n      \"circuit_start\": " + json_work(start_work(t));
  out += ",\n      \"steps\": [";
}

}  // namespace

// The circuit is worked out once here and serves every row, instead of being built again for each
// step.
JsonRows::JsonRows(const Document& doc, const Trace& t)
    : doc_(doc), trace_(t), circuit_(circuit(t)) {}

// Appends one step as an object, with no separator around it: JsonPieces::next and json_rows put
// their own commas between rows. The index i must be below the number of rows. Rows may be asked
// for in any order, since the text kept from the last call is reused only after a comparison.
void JsonRows::row(std::size_t i, std::string& out) {
  const Row& r = trace_.rows[i];
  Lang lang = doc_.lang;
  out += "{\"phase\": ";
  append_string(out, phase_id(r.phase));
  out += ", \"step\": ";
  out += dec(r.number);
  out += ", \"name\": ";
  append_string(out, row_name(r, lang));
  // A negative bit means that the step has none, and the member is then left out rather than
  // written as null.
  if (r.bit >= 0) {
    out += ", \"bit\": ";
    out += dec(static_cast<std::uint32_t>(r.bit));
  }
  // The fields sit in the same object as phase, step, name, bit, says and circuit, so a field with
  // one of those keys would give the object a duplicate member.
  for (std::size_t k = 0; k < r.count; ++k) {
    out += ", ";
    append_field(r.fields[k], out);
  }
  out += ", \"says\": ";
  append_string(out, says(trace_, r, lang));
  out += ", \"circuit\": ";
  row_work(trace_, circuit_, i, work_);
  // Steps in a row often use the circuit alike, and their text is then copied instead of written
  // again. The test for empty text covers the first row, when there is nothing to compare with.
  if (last_json_.empty() || work_.unit != last_.unit ||
      work_.shifts != last_.shifts || work_.lit != last_.lit) {
    last_json_.clear();
    append_work(work_, last_json_);
    // Swapped rather than copied, so that the storage of both is used again. work_ now holds an
    // older step's work, which the next row_work must replace entirely.
    std::swap(work_, last_);
  }
  out += last_json_;
  out += '}';
}

namespace {

// From the end of the steps to the end of the method's entry.
// A method cut (JsonPieces' most_rows) says instead how many rows it has,
// in all and in each phase.
void method_tail(const Document& doc, const Trace& t, bool cut,
                 std::string& out) {
  Lang lang = doc.lang;
  // With no row written the array closes on its own line as []; otherwise the bracket goes on a
  // new line under the rows. A cut method has an empty array too, since next writes none of its
  // rows.
  out += t.rows.empty() || cut ? "]" : "\n      ]";
  out += ",\n      \"circuit_end\": " + json_work(end_work(t));
  if (cut) {
    out += ",\n      \"cut\": {\"rows\": " +
           dec(static_cast<std::uint32_t>(t.rows.size())) + ", \"phases\": {";
    bool first = true;
    for (Phase p : phases(t.method)) {
      std::uint32_t n = 0;
      // Counts over the trace itself, not over what was written, so the figures are right although
      // the rows are left out.
      for (const Row& r : t.rows) n += r.phase == p ? 1u : 0u;
      out += std::string(first ? "" : ", ") + json_string(phase_id(p)) + ": " +
             dec(n);
      first = false;
    }
    out += "}}";
  }
  // What closes each phase (why the alignment stopped, how the
  // subtractions ended), said even when the phase had no row.
  std::string after = "{";
  for (Phase p : phases(t.method)) {
    std::string text = after_phase(t, p, lang);
    // A phase with nothing to say gets no member, so a reader must not expect every phase here.
    if (text.empty()) continue;
    if (after.size() > 1) after += ", ";
    after += json_string(phase_id(p)) + ": " + json_string(text);
  }
  out += ",\n      \"after\": " + after + "}";
  if (t.method == Method::Aligned) {
    // Indexed by the numeric value of t.stop, so the names must stay in the order of that
    // enumeration, and a new value needs a name here.
    static const char* const kStops[] = {"none", "exceeds", "top_bit",
                                         "most_doublings"};
    out +=
        ",\n      \"doublings\": " + dec(t.doublings) +
        ",\n      \"stop\": " + json_string(kStops[static_cast<int>(t.stop)]);
  }
  out += ",\n      \"result\": {\"quotient\": " + json_result(t, t.quotient) +
         ", \"remainder\": " + json_result(t, t.remainder);
  // The word is optional in the trace, and unlike the quotient and remainder it is left out, not
  // null, when absent.
  if (t.word) out += ", \"word\": " + dec(*t.word);
  out += "}";
  out += ",\n      \"printed\": [";
  for (std::size_t i = 0; i < t.printed.size(); ++i) {
    const Trace::Printed& p = t.printed[i];
    out += std::string(i > 0 ? "," : "") +
           "\n        {\"program\": " + json_string(p.program) +
           ", \"file\": " +
           (p.file.empty() ? std::string("null") : json_string(p.file)) +
           ", \"text\": " + json_string(p.text) + "}";
  }
  out += t.printed.empty() ? "]" : "\n      ]";
  out += "\n    }";
}

}  // namespace

void write_csv(const Document& doc, dv::Writer& out) {
  // The columns must be settled from all the traces before the header goes out, since every line
  // of the file shares them. Hence the passes over doc.traces that come before the one that
  // writes.
  std::vector<const char*> keys(std::begin(kFieldKeys), std::end(kFieldKeys));
  bool textbook = false, restoring = false;
  for (const Trace& t : doc.traces) {
    textbook = textbook || is_textbook(t.method);
    restoring = restoring || t.method == Method::Restoring;
  }
  if (textbook) {
    keys.insert(keys.end(), std::begin(kTextbookKeys), std::end(kTextbookKeys));
  }
  if (restoring) {
    keys.insert(keys.end(), std::begin(kRestoringKeys),
                std::end(kRestoringKeys));
  }
  // The signed dividers' and the division by a constant's own fields,
  // after all those, in the order they first appear: every field of every
  // row has its column.
  for (const Trace& t : doc.traces) {
    for (const Row& r : t.rows) {
      for (std::size_t k = 0; k < r.count; ++k) {
        const std::string_view key = r.fields[k].key;
        bool known = false;
        // A linear search keeps the columns in the order of first appearance, and adds a key once
        // however many rows hold it.
        for (const char* have : keys) known = known || key == have;
        if (!known) keys.push_back(r.fields[k].key);
      }
    }
  }
  std::string head = "method,phase,step,bit";
  for (const char* key : keys) head += std::string(",") + key;
  head += ",says\n";
  out.put(head);
  for (const Trace& t : doc.traces) {
    for (const Row& r : t.rows) {
      std::string line = std::string(method_id(t.method)) + "," +
                         std::string(phase_id(r.phase)) + "," + dec(r.number) +
                         ",";
      if (r.bit >= 0) line += dec(static_cast<std::uint32_t>(r.bit));
      for (const char* key : keys) {
        // The comma is written whether or not the row has the field, so that an absent one leaves
        // an empty cell and the later values stay under their headings.
        line += ',';
        if (const Field* f = r.field(key)) line += number(*f);
      }
      line += "," + csv_field(says(t, r, doc.lang)) + "\n";
      out.put(line);
    }
  }
  // What each convention gives, and each edge case, a line each: their
  // words in the last column, every register's empty.
  ConventionsSaid said = conventions_of(doc);
  // The header has keys + 5 columns, so a line needs keys + 4 commas. One follows the word
  // conventions or edge_cases, and these are the others: with the 19 basic keys alone, 1 + 22 = 23
  // commas for 24 columns.
  const std::string empty(keys.size() + 3, ',');
  const char* colon = doc.lang == Lang::Fr ? " : " : ": ";
  std::size_t k = 0;
  for (const ConventionsSaid::Row& r : said.rows) {
    // The id is taken by position, so said.rows must follow the order of kConventions and be no
    // longer than it.
    out.put("conventions," + std::string(convention_id(kConventions[k++])) +
            empty +
            csv_field(say(doc.lang == Lang::Fr
                              ? "{0} : quotient {1}, reste {2} ; {3} ({4})"
                              : "{0}: quotient {1}, remainder {2}; {3} ({4})",
                          {r.name, r.quotient, r.remainder, r.rule, r.who})) +
            "\n");
  }
  // Worked out again for the ids alone: said.edges holds the words. The two lists are read by the
  // same index below, so they must have the same cases in the same order.
  std::vector<Edge> cases =
      doc.signed_division ? edges(*doc.signed_division) : std::vector<Edge>{};
  for (std::size_t e = 0; e < said.edges.size(); ++e) {
    for (const auto& [who, does] : said.edges[e].who_does) {
      out.put("edge_cases," + std::string(edge_id(cases[e])) + empty +
              csv_field(who + colon + does) + "\n");
    }
  }
}

JsonPieces::JsonPieces(const Document& doc, std::size_t most_rows)
    : doc_(doc), most_rows_(most_rows) {}

// Appends the next piece of the document to out and keeps its place between calls, so the caller
// may empty out each time. The budget counts rows, not heads or tails, and must be at least 1 for
// a trace with rows to advance. For one method of 5 uncut rows and a budget of 2, the calls write
// rows 1-2, 3-4, then 5 with both tails; the fourth returns false.
bool JsonPieces::next(std::string& out, std::size_t rows) {
  if (at_ == At::Done) return false;
  std::size_t taken = 0;
  do {
    switch (at_) {
      case At::Head:
        document_head(out);
        // Without a trace there is no method to open, and the methods array is closed at once by
        // the tail.
        at_ = doc_.traces.empty() ? At::Tail : At::MethodHead;
        break;
      case At::MethodHead:
        if (method_ > 0) out += ",\n";
        method_head(doc_, doc_.traces[method_], out);
        row_ = 0;
        at_ = At::Rows;
        break;
      case At::Rows: {
        const Trace& t = doc_.traces[method_];
        bool cut = cuts(t);
        // A new row writer for each trace, made before its first row. A call that resumes in
        // mid-trace finds row_ above 0 and goes on with the same writer, its circuit and last text
        // included.
        if (row_ == 0) rows_.emplace(doc_, t);
        for (; !cut && row_ < t.rows.size() && taken < rows; ++row_, ++taken) {
          out += row_ > 0 ? ",\n        " : "\n        ";
          rows_->row(row_, out);
        }
        // True at once for a trace without rows or one that is cut, so the method is closed in the
        // same call. When the budget runs out first, the state stays at Rows and the next call
        // continues from row_.
        if (cut || row_ == t.rows.size()) {
          method_tail(doc_, t, cut, out);
          at_ = ++method_ < doc_.traces.size() ? At::MethodHead : At::Tail;
        }
        break;
      }
      case At::Tail:
        document_tail(out);
        at_ = At::Done;
        break;
      case At::Done:
        break;
    }
  } while (at_ != At::Done && taken < rows);
  // The call that writes the document's tail also returns true, as it has added text; false comes
  // from the call after it.
  return true;
}

void JsonPieces::document_head(std::string& out) const {
  const Document& doc = doc_;
  // Ends inside the methods array, which document_tail closes.
  out += "{\n  \"dividend\": " + dec(doc.dividend) +
         ",\n  \"divisor\": " + dec(doc.divisor) +
         ",\n  \"typed\": {\"dividend\": " + json_string(doc.typed_dividend) +
         ", \"divisor\": " + json_string(doc.typed_divisor) + "}" +
         ",\n  \"lang\": " + json_string(doc.lang == Lang::Fr ? "fr" : "en") +
         ",\n  \"methods\": [\n";
}

void JsonPieces::document_tail(std::string& out) const {
  const Document& doc = doc_;
  out += "\n  ],\n  \"exact\": ";
  if (doc.exact) {
    out += "{\"quotient\": " + dec(doc.exact->quotient) +
           ", \"remainder\": " + dec(doc.exact->remainder) + "}";
  } else {
    out += "null";
  }
  out += ",\n  \"summary\": [";
  // Indexed by the numeric value of each Why, so the codes must keep the order of that
  // enumeration.
  static const char* const kWhy[] = {
      "dividend_reduced",  "operands_reduced", "divisor_reduced",
      "divisor_zero",      "no_result",        "bit_lost",
      "quotient_too_wide", "refused",          "other_operands",
      "overflow",          "no_constant"};
  for (std::size_t i = 0; i < doc.summary.size(); ++i) {
    // The summary and the traces run in parallel: entry i must describe trace i, from which the
    // reasons, the signs and the operation counts are taken.
    const SummaryRow& s = doc.summary[i];
    std::vector<std::string> codes, words;
    for (Why w : s.why) {
      // Codes for programs and words for people are filled in step, so entry n of why_text
      // explains entry n of why.
      codes.emplace_back(kWhy[static_cast<int>(w)]);
      words.push_back(why(w, doc.traces[i], doc.lang));
    }
    out +=
        std::string(i > 0 ? "," : "") +
        "\n    {\"method\": " + json_string(method_id(s.method)) +
        ", \"quotient\": " + json_result(doc.traces[i], s.quotient) +
        ", \"remainder\": " + json_result(doc.traces[i], s.remainder) +
        (is_signed(s.method)
             ? ", \"exact\": " + (s.signed_exact
                                      ? json_division(s.signed_exact->quotient,
                                                      s.signed_exact->remainder)
                                      : std::string("null"))
             : std::string()) +
        ", \"differs\": " + (s.differs ? "true" : "false") +
        ", \"why\": " + json_strings(codes) +
        ", \"why_text\": " + json_strings(words) +
        ", \"operations\": " + json_operations(operations(doc.traces[i])) + "}";
  }
  out += doc.summary.empty() ? "]" : "\n  ]";
  if (doc.signed_division) {
    const SignedDivision& d = *doc.signed_division;
    out +=
        ",\n  \"signed_operands\": {\"dividend\": " + json_signed(d.dividend) +
        ", \"divisor\": " + json_signed(d.divisor) +
        ", \"width\": " + dec(static_cast<std::uint32_t>(d.width)) + "}";
    // The conventions may have no value for these operands; the member is then missing altogether,
    // while signed_operands is still written.
    if (std::optional<Conventions> c = conventions(d)) {
      out += ",\n  \"conventions\": {";
      for (Convention k : kConventions) {
        // The comma depends on Truncated being the first of kConventions; with another order the
        // object would start with a comma or lack one.
        out += std::string(k == Convention::Truncated ? "" : ", ") +
               json_string(convention_id(k)) + ": " +
               json_division(c->of(k).quotient, c->of(k).remainder);
      }
      out += "}";
    }
    std::vector<Edge> cases = edges(d);
    if (!cases.empty()) {
      out += ",\n  \"edge_cases\": [";
      bool first = true;
      for (Edge e : cases) {
        // One object for each fact, not for each case: a case with three facts gives three entries
        // with the same case id.
        for (const EdgeFact* f : edge_facts(e)) {
          out += std::string(first ? "" : ",") +
                 "\n    {\"case\": " + json_string(edge_id(e)) +
                 ", \"who\": " + json_string(f->who) +
                 ", \"does\": " + json_string(edge_does(*f, d, doc.lang)) + "}";
          first = false;
        }
      }
      out += "\n  ]";
    }
  }
  out += "\n}\n";
}

std::string json_document(const Document& doc) {
  std::string out;
  JsonPieces pieces(doc);
  // The largest size_t is a budget no trace reaches, so the first call writes the whole document
  // and the second returns false.
  while (pieces.next(out, std::size_t(-1))) {
  }
  return out;
}

// Writes a slice of a trace's steps as a JSON array of its own. With 10 rows, from 3 and count 2
// give the rows at indexes 3 and 4; a start at or past the end gives [].
std::string json_rows(const Document& doc, const Trace& t, std::size_t from,
                      std::size_t count) {
  std::string out = "[";
  JsonRows writer(doc, t);
  // Compares i - from with count rather than i with from + count, a sum that would wrap round for
  // a very large count and end the loop too early.
  for (std::size_t i = from; i < t.rows.size() && i - from < count; ++i) {
    if (i > from) out += ", ";
    writer.row(i, out);
  }
  return out + "]";
}

void write_json(const Document& doc, dv::Writer& out) {
  // The whole text is built in memory before any of it is put out; JsonPieces gives the same
  // document in parts.
  out.put(json_document(doc));
}

}  // namespace trace
