// The page for a browser: one HTML file, its style and script inside it,
// that lets a learner step through each method's registers.  The page
// carries the JSON document itself, and its script draws every step from
// it, so the page and the JSON cannot tell two stories.  The tables of
// every step are written here, from the same trace, so that the page says
// everything with its script off and prints whole.
#include "page.h"
#include "page_assets.h"

namespace trace {

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// The page's own words: its controls and the lines around them.
enum class Word {
  First,
  Previous,
  Next,
  Last,
  Where,      // "étape {0} sur {1}": the slider's name
  Group,      // "Pas à pas : {0}"
  StartSays,  // what the start state is
  QuotientBit,
  Changed,
  Keys,
  EveryStep,
  ExactLine,  // "Division exacte : quotient {0}, reste {1}"
};

std::string word(Word w, Lang lang) {
  static const Pair kWords[] = {
      {"Première", "First"},
      {"Précédente", "Previous"},
      {"Suivante", "Next"},
      {"Dernière", "Last"},
      {"étape {0} sur {1}", "step {0} of {1}"},
      {"Pas à pas : {0}", "Step by step: {0}"},
      {"Les registres avant la première étape.",
       "The registers before the first step."},
      {"bit de quotient", "quotient bit"},
      {"bit changé par cette étape", "bit changed by this step"},
      {"Touches : ← et → pour l'étape précédente ou suivante, Début et Fin "
       "pour la première ou la dernière.",
       "Keys: ← and → for the previous or next step, Home and End for the "
       "first or the last."},
      {"Toutes les étapes", "Every step"},
      {"Division exacte : quotient {0}, reste {1}",
       "Exact division: quotient {0}, remainder {1}"},
  };
  const Pair& p = kWords[static_cast<int>(w)];
  return std::string(lang == Lang::Fr ? p.first : p.second);
}

std::string escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// JSON inside a <script> element: "</script" would end the element and
// "<!--" can make it swallow what follows, so every "<" (found only in
// strings) is written as the escape \u003c, which reads back the same.
std::string script_json(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  for (char c : json) {
    if (c == '<') {
      out += "\\u003c";
    } else {
      out += c;
    }
  }
  return out;
}

// The words the script puts around the trace, as a JSON object.
std::string page_words(Lang lang) {
  bool fr = lang == Lang::Fr;
  auto pair = [](const char* key, const std::string& value) {
    return json_string(key) + ": " + json_string(value);
  };
  // The rows' names as row_name() writes them: {0} the row's number
  // within its phase, {1} its bit or position.
  std::string rows = "{" +
                     pair("step", std::string(term(Term::Step, lang)) +
                                      " {0} (bit {1})") +
                     ", " +
                     pair("align", std::string(term(Term::Doubling, lang)) +
                                       " {0}") +
                     ", " +
                     pair("walk", std::string(term(Term::Position, lang)) +
                                      " {1}") +
                     ", " +
                     pair("subtract",
                          std::string(term(Term::Subtraction, lang)) + " {0}") +
                     "}";
  std::string out = "{";
  out += pair("first", word(Word::First, lang)) + ",\n ";
  out += pair("previous", word(Word::Previous, lang)) + ",\n ";
  out += pair("next", word(Word::Next, lang)) + ",\n ";
  out += pair("last", word(Word::Last, lang)) + ",\n ";
  out += pair("where", word(Word::Where, lang)) + ",\n ";
  out += pair("group", word(Word::Group, lang)) + ",\n ";
  out += pair("start", std::string(term(Term::Start, lang))) + ",\n ";
  out += pair("start_says", word(Word::StartSays, lang)) + ",\n ";
  out += pair("quotient_bit", word(Word::QuotientBit, lang)) + ",\n ";
  out += pair("changed", word(Word::Changed, lang)) + ",\n ";
  out += pair("keys", word(Word::Keys, lang)) + ",\n ";
  out += "\"rows\": " + rows + ",\n ";
  out += pair("result", std::string(term(Term::Result, lang)) +
                            (fr ? " : " : ": ")) +
         ",\n ";
  out += pair("result_word", std::string(term(Term::ResultWord, lang))) +
         ",\n ";
  out += pair("result_plain", std::string(term(Term::ResultPlain, lang))) +
         ",\n ";
  out += pair("result_none", std::string(term(Term::ResultNone, lang))) +
         ",\n ";
  out += pair("exact", word(Word::ExactLine, lang)) + ",\n ";
  out += pair("separator", fr ? " ; " : "; ") + "}";
  return out;
}

// A register's value as the other formats show it: hexadecimal, then the
// binary digits with the halves of a 32-bit value apart (each half kept
// whole, so that a narrow column breaks between them).
std::string value_cell(std::uint32_t v, int width) {
  std::string bits = binary(v, width);
  std::string out =
      "<code class=\"hex\">" + hex(v, width) + "</code> <code class=\"bin\">";
  std::size_t bar = bits.find(" | ");
  if (bar == std::string::npos) {
    out += "<span>" + bits + "</span>";
  } else {
    out += "<span>" + bits.substr(0, bar) + "</span> <span>" +
           bits.substr(bar + 3) + "</span>";
  }
  return out + "</code>";
}

class HtmlPage : public Page {
 public:
  explicit HtmlPage(const Document& doc) : doc_(doc), lang_(doc.lang) {}

  void title(const std::string& s) override { title_ = s; }

  void heading(const std::string& s) override {
    close_section();
    const Trace& t = doc_.traces[method_];
    std::string id(method_id(t.method));
    body_ += "<section class=\"method\" id=\"" + id +
             "\" aria-labelledby=\"" + id + "-title\">\n<h2 id=\"" + id +
             "-title\">" + escape(s) + "</h2>\n";
    section_open_ = true;
    stepper_due_ = true;
    ++method_;
  }

  void subheading(const std::string& s) override {
    // The step-through comes after the notes on the operands, and before
    // the tables that hold the same steps.
    if (stepper_due_) {
      body_ += "<div class=\"stepper\" data-method=\"" +
               dec(static_cast<std::uint32_t>(method_ - 1)) +
               "\" hidden></div>\n<h3>" +
               escape(word(Word::EveryStep, lang_)) + "</h3>\n";
      stepper_due_ = false;
    }
    body_ += "<h4>" + escape(s) + "</h4>\n";
  }

  void paragraph(const std::string& s) override {
    (section_open_ ? body_ : intro_) += "<p>" + escape(s) + "</p>\n";
  }

  void state(const std::vector<Register>& regs,
             const std::vector<Field>& values) override {
    body_ += "<div class=\"scroll\"><table class=\"state\">\n<tbody>\n";
    for (const Register& r : regs) {
      body_ += "<tr><th scope=\"row\">" + escape(label(r.key, lang_)) +
               "</th><td>" + value_cell(value_of(values, r.key), r.width) +
               "</td></tr>\n";
    }
    body_ += "</tbody>\n</table></div>\n";
  }

  void begin_rows(const Trace& t, Phase p) override {
    regs_ = t.layout(p);
    body_ += "<div class=\"scroll\"><table class=\"steps\">\n<thead><tr>";
    body_ += "<th scope=\"col\">" + escape(term(Term::Step, lang_)) + "</th>";
    for (const Register& r : regs_) {
      body_ += "<th scope=\"col\">" + escape(label(r.key, lang_)) + "</th>";
    }
    body_ += "<th scope=\"col\">" + escape(term(Term::Does, lang_)) +
             "</th></tr></thead>\n<tbody>\n";
  }

  void row(const Trace& t, const Row& r, const std::string& says) override {
    // The row's place among all the method's steps, as the script counts
    // them, so that it can show which row it is at.
    auto k = static_cast<std::uint32_t>(&r - t.rows.data()) + 1;
    body_ += "<tr data-step=\"" + dec(k) + "\"><th scope=\"row\">" +
             escape(row_name(r, lang_)) + "</th>";
    for (const Register& reg : regs_) {
      body_ += "<td>" + value_cell(r[reg.key], reg.width) + "</td>";
    }
    body_ += "<td>" + escape(says) + "</td></tr>\n";
  }

  void left_out(const std::string& s) override {
    body_ += "<tr class=\"left-out\"><td colspan=\"" +
             dec(static_cast<std::uint32_t>(regs_.size() + 2)) + "\">" +
             escape(s) + "</td></tr>\n";
  }

  void end_rows() override { body_ += "</tbody>\n</table></div>\n"; }

  void quoted(const std::vector<std::string>& lines) override {
    std::string text;
    for (const std::string& l : lines) {
      if (!text.empty()) text += '\n';
      text += escape(l);
    }
    body_ += "<pre>" + text + "</pre>\n";
  }

  // Kept for the top of the page, where a reader looks first.
  void summary(const Document& doc) override {
    std::string& s = summary_;
    s += "<section class=\"summary\" aria-labelledby=\"summary-title\">\n"
         "<h2 id=\"summary-title\">" +
         escape(term(Term::Summary, lang_)) +
         "</h2>\n<div class=\"scroll\"><table class=\"summary\">\n<thead><tr>";
    for (Term col : {Term::Method, Term::Quotient, Term::Remainder,
                     Term::ExactQuotient, Term::ExactRemainder, Term::Why}) {
      s += "<th scope=\"col\">" + escape(term(col, lang_)) + "</th>";
    }
    s += "</tr></thead>\n<tbody>\n";
    for (std::size_t i = 0; i < doc.summary.size(); ++i) {
      const SummaryRow& row = doc.summary[i];
      std::vector<std::string> cells =
          summary_cells(doc, row, doc.traces[i]);
      s += std::string(row.differs ? "<tr class=\"differs\">" : "<tr>") +
           "<th scope=\"row\"><a href=\"#" +
           std::string(method_id(row.method)) + "\">" +
           escape(programs_of(row.method)) + "</a></th>";
      for (std::size_t c = 0; c < cells.size(); ++c) {
        s += (c + 1 < cells.size() ? "<td class=\"num\">" : "<td>") +
             escape(cells[c]) + "</td>";
      }
      s += "</tr>\n";
    }
    s += "</tbody>\n</table></div>\n</section>\n";
  }

  void write(dv::Writer& out) {
    close_section();
    out.put("<!DOCTYPE html>\n<html lang=\"");
    out.put(lang_ == Lang::Fr ? "fr" : "en");
    out.put(
        "\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, "
        "initial-scale=1\">\n<title>");
    out.put(escape(title_));
    out.put("</title>\n<style>\n");
    out.put(kPageCss);
    out.put("</style>\n</head>\n<body>\n<main>\n<h1>");
    out.put(escape(title_));
    out.put("</h1>\n");
    out.put(intro_);
    out.put(summary_);
    out.put(body_);
    out.put("</main>\n<script type=\"application/json\" id=\"trace-data\">\n");
    out.put(script_json(json_document(doc_)));
    out.put("</script>\n<script type=\"application/json\" id=\"page-words\">\n");
    out.put(script_json(page_words(lang_)));
    out.put("\n</script>\n<script>\n");
    out.put(kPageJs);
    out.put("</script>\n</body>\n</html>\n");
  }

 private:
  void close_section() {
    if (section_open_) body_ += "</section>\n";
    section_open_ = false;
  }

  const Document& doc_;
  Lang lang_;
  std::string title_, intro_, summary_, body_;
  std::size_t method_ = 0;
  bool section_open_ = false;
  bool stepper_due_ = false;
  std::vector<Register> regs_;
};

}  // namespace

void write_html(const Document& doc, dv::Writer& out) {
  HtmlPage page(doc);
  walk(doc, page);
  page.write(out);
}

std::string page_file_name(const Document& doc) {
  return "division-" + dec(doc.dividend) + "-" + dec(doc.divisor) + ".html";
}

}  // namespace trace
