// The part of the page that shows one division: the notes on the
// operands, the summary, and for each method a place for its step-through
// and the tables of its steps, written from the trace so that the page
// says everything with its script off and prints whole.  The same code
// runs in the page's module, which writes this part anew for every
// division typed; the step-throughs are drawn by the script from the
// JSON document, so the tables and the steps cannot tell two stories.
#include "walk.h"

namespace trace {

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// The page's own words: its controls and the lines around them, by the
// key the script knows them by.
struct PageWord {
  std::string_view key;
  Pair words;
};
const PageWord kPageWords[] = {
    {"first", {"Première", "First"}},
    {"previous", {"Précédente", "Previous"}},
    {"next", {"Suivante", "Next"}},
    {"last", {"Dernière", "Last"}},
    {"where", {"étape {0} sur {1}", "step {0} of {1}"}},
    {"group", {"Pas à pas : {0}", "Step by step: {0}"}},
    {"start_says",
     {"Les registres avant la première étape.",
      "The registers before the first step."}},
    {"quotient_bit", {"bit de quotient", "quotient bit"}},
    {"changed", {"bit changé par cette étape", "bit changed by this step"}},
    {"keys",
     {"Touches : ← et → pour l'étape précédente ou suivante, Début et Fin "
      "pour la première ou la dernière, Espace pour lancer ou arrêter la "
      "lecture.",
      "Keys: ← and → for the previous or next step, Home and End for the "
      "first or the last, Space to start or stop playing."}},
    // Playing the steps one after the other, at a speed of the viewer's.
    {"play", {"Lecture", "Play"}},
    {"speed", {"Vitesse", "Speed"}},
    {"per_second_one", {"{0} étape par seconde", "{0} step a second"}},
    {"per_second_many", {"{0} étapes par seconde", "{0} steps a second"}},
    {"per_second", {"étapes par seconde", "steps a second"}},
    {"circuit_show", {"Circuit", "Circuit"}},
    // The registers drawn, where even their bytes are too wide for the
    // box (a very large text size): it scrolls.
    {"registers_box", {"Registres", "Registers"}},
    {"exact",
     {"Division exacte : quotient {0}, reste {1}",
      "Exact division: quotient {0}, remainder {1}"}},
    {"separator", {" ; ", "; "}},
    // The calculator at the top of the page.
    {"calculator", {"Votre division", "Your division"}},
    {"dividend_label", {"Dividende", "Dividend"}},
    {"divisor_label", {"Diviseur", "Divisor"}},
    {"methods", {"Méthodes", "Methods"}},
    {"language", {"Langue", "Language"}},
    {"one_method",
     {"Au moins une méthode reste cochée.",
      "At least one method stays ticked."}},
    {"working", {"Calcul en cours…", "Working it out…"}},
    {"operand_hint",
     {"De 0 à 4294967295 ; -1 vaut 4294967295.",
      "0 to 4294967295; -1 is 4294967295."}},
    // The signed dividers at {0} bits: from {1} to {2}; a pattern below
    // {3} read as two's complement, {4} as {5}.
    {"operand_hint_signed",
     {"Méthodes signées, sur {0} bits : de {1} à {2} ; 0b… ou 0x… sous {3} "
      "se lit en complément à deux ({4} vaut {5}).",
      "Signed methods, at {0} bits: {1} to {2}; 0b… or 0x… below {3} reads "
      "as two's complement ({4} is {5})."}},
    // Practice: the learner works each step.
    {"practice", {"S'exercer", "Practice"}},
    {"practice_group", {"Exercice : {0}", "Exercise: {0}"}},
    {"practice_new", {"Nouvelle division", "New division"}},
    {"practice_quit", {"Quitter l'exercice", "Leave the exercise"}},
    {"practice_with_key", {"avec corrigé", "with answers"}},
    {"practice_check", {"Vérifier", "Check"}},
    {"practice_show", {"Montrer", "Show"}},
    {"practice_score", {"Score : {0} / {1}", "Score: {0} / {1}"}},
    {"practice_question", {"{0} : que valent {1} ?", "{0}: what are {1}?"}},
    {"practice_and", {", ", ", "}},
    {"practice_read_as", {"lu comme {0}", "read as {0}"}},
    {"practice_not_a_value",
     {"pas un nombre : décimal, 0x… (hexadécimal) ou 0b… (binaire)",
      "not a number: decimal, 0x… (hexadecimal) or 0b… (binary)"}},
    {"practice_too_wide",
     {"ne tient pas dans les {0} bits du registre",
      "does not fit in the register's {0} bits"}},
    {"practice_negative",
     {"ce registre n'a pas de signe : pas de valeur négative",
      "this register has no sign: no negative value"}},
    {"practice_bit", {"0 ou 1", "0 or 1"}},
    {"practice_empty", {"à remplir", "to fill in"}},
    {"practice_refused",
     {"À revoir avant de vérifier : {0}.", "To see to before checking: {0}."}},
    {"practice_right", {"Juste.", "Right."}},
    {"practice_wrong", {"Pas encore : {0}.", "Not yet: {0}."}},
    {"practice_wrong_high",
     {"la moitié haute de « {0} » est fausse",
      "the high half of “{0}” is wrong"}},
    {"practice_wrong_low",
     {"la moitié basse de « {0} » est fausse",
      "the low half of “{0}” is wrong"}},
    {"practice_wrong_halves",
     {"les deux moitiés de « {0} » sont fausses",
      "both halves of “{0}” are wrong"}},
    {"practice_wrong_bit",
     {"le bit de quotient n'est pas le bon : comparez de nouveau",
      "the quotient bit is not the right one: compare again"}},
    // Another register of one bit: a sign.
    {"practice_wrong_one",
     {"« {0} » n'est pas le bon", "“{0}” is not the right one"}},
    {"practice_wrong_bits",
     {"dans « {0} », les bits {1} sont faux", "in “{0}”, bits {1} are wrong"}},
    {"practice_shown",
     {"Étape montrée : elle ne compte pas.", "Step shown: it does not count."}},
    {"practice_done",
     {"Exercice terminé : {0} étapes sur {1} justes du premier coup.",
      "Exercise done: {0} steps of {1} right at the first try."}},
    {"practice_all_right",
     {"Aucune étape à revoir.", "No step to look at again."}},
    {"practice_review", {"Étapes à revoir :", "Steps to look at again:"}},
    {"practice_zero",
     {"Diviseur nul : cette division ne se pratique pas.",
      "Zero divisor: this division cannot be practised."}},
    // The division by a constant at {0} bits, where every divisor is 1, a
    // power of two or 2^({0}-1) or more.
    {"practice_no_multiplier",
     {"Sur {0} bits, aucun diviseur n'a de multiplicateur : prenez 3 bits ou "
      "plus.",
      "At {0} bits no divisor has a multiplier: take 3 bits or more."}},
    {"practice_too_long",
     {"{0} étapes : trop pour un exercice ({1} au plus).",
      "{0} steps: too many for an exercise ({1} at most)."}},
    {"practice_worksheet", {"Exercice : {0}", "Exercise: {0}"}},
    {"practice_name_date", {"Nom : …… Date : ……", "Name: …… Date: ……"}},
    {"practice_fill_in",
     {"Remplissez chaque case vide : ce que vaut sa colonne après l'étape "
      "de sa ligne, en décimal, en hexadécimal (0x…) ou en binaire (0b…).",
      "Fill in each empty cell: what its column holds after its row's "
      "step, in decimal, hexadecimal (0x…) or binary (0b…)."}},
    {"practice_key_title",
     {"Corrigé de l'exercice : {0}", "Answer key to the exercise: {0}"}},
};

// The division's own words, which its tables need wherever they are
// written: apart from the page's, which the page's module then leaves out
// (some 7 KB of the page, which carries them once, for its script).
const PageWord kDivisionWords[] = {
    {"every_step", {"Toutes les étapes", "Every step"}},
    // The name of a box of tables that scrolls sideways.
    {"table_box", {"Tableau : {0}", "Table: {0}"}},
};

std::string word_of(const PageWord* begin, const PageWord* end,
                    std::string_view key, Lang lang) {
  for (const PageWord* w = begin; w != end; ++w) {
    if (w->key == key) {
      return std::string(lang == Lang::Fr ? w->words.first : w->words.second);
    }
  }
  return std::string(key);
}

std::string division_word(std::string_view key, Lang lang) {
  return word_of(std::begin(kDivisionWords), std::end(kDivisionWords), key,
                 lang);
}

}  // namespace

std::string page_word(std::string_view key, Lang lang) {
  return word_of(std::begin(kPageWords), std::end(kPageWords), key, lang);
}

std::string html_escape(std::string_view s) {
  // The text between the characters escaped goes in whole: the page's
  // module writes a division's tables for every key typed, and a byte at a
  // time was a fifth of its work.
  std::string out;
  out.reserve(s.size());
  for (std::size_t at = 0; at < s.size();) {
    std::size_t special = s.find_first_of("&<>\"", at);
    out.append(s, at,
               special == std::string_view::npos ? s.npos : special - at);
    if (special == std::string_view::npos) break;
    switch (s[special]) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += "&quot;";
    }
    at = special + 1;
  }
  return out;
}

std::string page_words(Lang lang) {
  auto pair = [](std::string_view key, std::string_view value) {
    return json_string(key) + ": " + json_string(value);
  };
  std::string out = "{";
  for (const PageWord& w : kPageWords) {
    out +=
        pair(w.key, lang == Lang::Fr ? w.words.first : w.words.second) + ",\n ";
  }
  // Words the other formats use too, said once in words.cc.
  out += pair("start", term(Term::Start, lang)) + ",\n ";
  out += pair("step", term(Term::Step, lang)) + ",\n ";
  out += pair("result", std::string(term(Term::Result, lang)) +
                            (lang == Lang::Fr ? " : " : ": ")) +
         ",\n ";
  out += pair("result_word", term(Term::ResultWord, lang)) + ",\n ";
  out += pair("result_plain", term(Term::ResultPlain, lang)) + ",\n ";
  out += pair("result_none", term(Term::ResultNone, lang)) + ",\n ";
  out += pair("textbook", textbook(lang)) + ",\n ";
  out += pair("compilers", compilers(lang)) + ",\n ";
  out += pair("not_a_number", term(Term::NotANumber, lang)) + ",\n ";
  out += pair("too_large", term(Term::TooLarge, lang)) + "}";
  return out;
}

namespace {

// A half of a value's binary digits with its nibbles held together by
// byte (a no-break space inside a byte, a plain one between bytes), so
// that a column too narrow for the half breaks it between its bytes only.
std::string held_by_byte(std::string_view bits) {
  // Digits to the right of each space, counted down from the whole.
  std::size_t right = 0;
  for (char c : bits) right += c != ' ' ? 1 : 0;
  std::string out;
  out.reserve(2 * bits.size());
  for (char c : bits) {
    if (c != ' ') {
      out += c;
      --right;
    } else {
      out += right % 8 == 0 ? " " : "\xc2\xa0";  // U+00A0, in UTF-8
    }
  }
  return out;
}

// A register's value as the other formats show it: hexadecimal, then the
// binary digits with the halves of a 32-bit value apart (each half kept
// whole on a wide column, broken only between its bytes on a narrow one).
std::string value_cell(std::uint32_t v, int width) {
  std::string bits = binary(v, width);
  std::string out =
      "<code class=\"hex\">" + hex(v, width) + "</code> <code class=\"bin\">";
  std::size_t bar = bits.find(" | ");
  if (bar == std::string::npos) {
    out += "<span>" + held_by_byte(bits) + "</span>";
  } else {
    out += "<span>" + held_by_byte(bits.substr(0, bar)) + "</span> <span>" +
           held_by_byte(bits.substr(bar + 3)) + "</span>";
  }
  return out + "</code>";
}

// A box of tables, which may scroll sideways: a named region that the
// keyboard reaches, so that it can scroll it too.
std::string scroll_region(const std::string& name, Lang lang) {
  return "<div class=\"scroll\" tabindex=\"0\" role=\"region\" "
         "aria-label=\"" +
         html_escape(say(division_word("table_box", lang), {name})) + "\">";
}

// What each method cost, under the summary's results.
std::string operations_table(const Document& doc) {
  const OperationsSaid said = operations_said(doc.traces);
  std::vector<std::string> head = operations_head(doc.lang, said);
  std::string s = "<h3>" + html_escape(head[0]) + "</h3>\n" +
                  scroll_region(head[0], doc.lang) +
                  "<table class=\"summary operations\">\n<thead><tr>";
  for (std::size_t c = 1; c < head.size(); ++c) {
    s += "<th scope=\"col\">" + html_escape(head[c]) + "</th>";
  }
  s += "</tr></thead>\n<tbody>\n";
  for (const Trace& t : doc.traces) {
    s +=
        "<tr><th scope=\"row\">" + html_escape(programs_of(t.method)) + "</th>";
    for (const std::string& c : operations_cells(operations(t), said)) {
      s += "<td class=\"num\">" + c + "</td>";
    }
    s += "</tr>\n";
  }
  return s + "</tbody>\n</table></div>\n";
}

class HtmlPage : public Page {
 public:
  // `rows`: false writes the outline alone, the tables of steps left
  // without their rows (most of the writing), so that their parts are not
  // to be shown.
  HtmlPage(const Document& doc, bool rows)
      : doc_(doc), lang_(doc.lang), rows_(rows) {}

  void title(const std::string& s) override { title_ = s; }

  void heading(const std::string& s) override {
    close_section();
    const Trace& t = doc_.traces[method_];
    std::string id(method_id(t.method));
    body_ += "<section class=\"method\" id=\"" + id + "\" aria-labelledby=\"" +
             id + "-title\">\n<h2 id=\"" + id + "-title\">" + html_escape(s) +
             "</h2>\n";
    section_open_ = true;
    stepper_due_ = true;
    ++method_;
  }

  void subheading(const std::string& s) override {
    // The step-through comes after the notes on the operands, and before
    // the tables that hold the same steps.
    if (stepper_due_) {
      // The tables and the result in a part of their own, which an
      // exercise hides until it is done.
      // The method's circuit, unlit, before its tables: shown without
      // script and in print; the step-through lights it at each step.
      const Trace& t = doc_.traces[method_ - 1];
      body_ += "<div class=\"stepper\" data-method=\"" +
               dec(static_cast<std::uint32_t>(method_ - 1)) +
               "\" hidden></div>\n<figure class=\"circuit-figure\">" +
               circuit_svg(t, lang_) + "</figure>\n<div class=\"steps\">\n";
      steps_from_ = body_.size();
      body_ +=
          "<h3>" + html_escape(division_word("every_step", lang_)) + "</h3>\n";
      stepper_due_ = false;
      steps_open_ = true;
    }
    body_ += "<h4>" + html_escape(s) + "</h4>\n";
    part_ = s;
  }

  void paragraph(const std::string& s) override {
    (section_open_ ? body_ : intro_) += "<p>" + html_escape(s) + "</p>\n";
  }

  void state(const std::vector<Register>& regs,
             const std::vector<Field>& values) override {
    body_ += scroll_box(part_) + "<table class=\"state\">\n<tbody>\n";
    part_.clear();
    for (const Register& r : regs) {
      body_ += "<tr><th scope=\"row\">" + html_escape(label(r.key, lang_)) +
               "</th><td>" + value_cell(value_of(values, r.key), r.width) +
               "</td></tr>\n";
    }
    body_ += "</tbody>\n</table></div>\n";
  }

  void begin_rows(const Trace& t, Phase p) override {
    regs_ = t.layout(p);
    // The division by a constant's phases have no title of their own, each
    // a row or two under "every step": its tables are named by their
    // phase's step, so that no two of its regions share a name.
    std::string name = part_;
    if (name.empty() && t.method == Method::Multiply) {
      Row first;
      first.phase = p;
      name = row_name(first, lang_);
    }
    body_ +=
        scroll_box(name.empty() ? division_word("every_step", lang_) : name) +
        "<table class=\"steps\">\n<thead><tr>";
    part_.clear();
    body_ +=
        "<th scope=\"col\">" + html_escape(term(Term::Step, lang_)) + "</th>";
    for (const Register& r : regs_) {
      body_ +=
          "<th scope=\"col\">" + html_escape(label(r.key, lang_)) + "</th>";
    }
    body_ += "<th scope=\"col\">" + html_escape(term(Term::Does, lang_)) +
             "</th></tr></thead>\n<tbody>\n";
  }

  void row(const Trace& t, const Row& r, const std::string& says) override {
    if (!rows_) return;
    // The row's place among all the method's steps, as the script counts
    // them, so that it can show which row it is at.
    auto k = static_cast<std::uint32_t>(&r - t.rows.data()) + 1;
    body_ += "<tr data-step=\"" + dec(k) + "\"><th scope=\"row\">" +
             html_escape(row_name(r, lang_)) + "</th>";
    for (const Register& reg : regs_) {
      body_ += "<td>" + value_cell(r[reg.key], reg.width) + "</td>";
    }
    body_ += "<td>" + html_escape(says) + "</td></tr>\n";
  }

  void left_out(const std::string& s) override {
    body_ += "<tr class=\"left-out\"><td colspan=\"" +
             dec(static_cast<std::uint32_t>(regs_.size() + 2)) + "\">" +
             html_escape(s) + "</td></tr>\n";
  }

  void end_rows() override { body_ += "</tbody>\n</table></div>\n"; }

  void quoted(const std::vector<std::string>& lines) override {
    std::string text;
    for (const std::string& l : lines) {
      if (!text.empty()) text += '\n';
      text += html_escape(l);
    }
    body_ += "<pre>" + text + "</pre>\n";
  }

  // Kept for the top of the page, where a reader looks first.
  void summary(const Document& doc) override {
    std::string& s = summary_;
    s += "<section class=\"summary\" aria-labelledby=\"summary-title\">\n"
         "<h2 id=\"summary-title\">" +
         html_escape(term(Term::Summary, lang_)) + "</h2>\n" +
         box(std::string(term(Term::Summary, lang_))) +
         "<table class=\"summary\">\n<thead><tr>";
    for (Term col : {Term::Method, Term::Quotient, Term::Remainder,
                     Term::ExactQuotient, Term::ExactRemainder, Term::Why}) {
      s += "<th scope=\"col\">" + html_escape(term(col, lang_)) + "</th>";
    }
    s += "</tr></thead>\n<tbody>\n";
    for (std::size_t i = 0; i < doc.summary.size(); ++i) {
      const SummaryRow& row = doc.summary[i];
      std::vector<std::string> cells = summary_cells(doc, row, doc.traces[i]);
      s += std::string(row.differs ? "<tr class=\"differs\">" : "<tr>") +
           "<th scope=\"row\"><a href=\"#" +
           std::string(method_id(row.method)) + "\">" +
           html_escape(programs_of(row.method)) + "</a></th>";
      for (std::size_t c = 0; c < cells.size(); ++c) {
        s += (c + 1 < cells.size() ? "<td class=\"num\">" : "<td>") +
             html_escape(cells[c]) + "</td>";
      }
      s += "</tr>\n";
    }
    s += "</tbody>\n</table></div>\n" + operations_table(doc) + "</section>\n";
  }

  // Under the summary, before the methods: what a learner asks next.
  void conventions(const Document& doc) override {
    ConventionsSaid said = conventions_of(doc);
    std::string& s = conventions_;
    s += "<section class=\"conventions\" id=\"conventions\" "
         "aria-labelledby=\"conventions-title\">\n<h2 "
         "id=\"conventions-title\">" +
         html_escape(said.title) + "</h2>\n<p>" + html_escape(said.lead) +
         "</p>\n";
    if (!said.rows.empty()) {
      s += box(said.title) +
           "<table class=\"summary conventions\">\n<thead><tr>";
      for (Term col : {Term::Convention, Term::Quotient, Term::Remainder,
                       Term::Rule, Term::Who}) {
        s += "<th scope=\"col\">" + html_escape(term(col, lang_)) + "</th>";
      }
      s += "</tr></thead>\n<tbody>\n";
      for (const ConventionsSaid::Row& r : said.rows) {
        s += "<tr><th scope=\"row\">" + html_escape(r.name) +
             "</th><td class=\"num\">" + r.quotient +
             "</td><td class=\"num\">" + r.remainder + "</td><td>" +
             html_escape(r.rule) + "</td><td>" + html_escape(r.who) +
             "</td></tr>\n";
      }
      s += "</tbody>\n</table></div>\n";
    }
    for (const ConventionsSaid::EdgeSaid& e : said.edges) {
      s += "<h3>" + html_escape(e.title) + "</h3>\n<ul class=\"edges\">\n";
      for (const auto& [who, does] : e.who_does) {
        s += "<li><strong>" + html_escape(who) + "</strong>" +
             (lang_ == Lang::Fr ? " : " : ": ") + html_escape(does) + "</li>\n";
      }
      s += "</ul>\n";
    }
    s += "</section>\n";
  }

  HtmlDivision finish() {
    close_section();
    HtmlDivision out{title_, {}, {}};
    std::string whole = intro_ + summary_ + conventions_ + body_;
    std::size_t from = 0;
    std::size_t shift = whole.size() - body_.size();
    for (const auto& cut : steps_at_) {
      out.around.push_back(whole.substr(from, shift + cut.first - from));
      out.steps.push_back(body_.substr(cut.first, cut.second - cut.first));
      from = shift + cut.second;
    }
    out.around.push_back(whole.substr(from));
    return out;
  }

 private:
  std::string box(const std::string& name) const {
    return scroll_region(name, lang_);
  }
  // One of the method's boxes, named after its programs and its part.
  std::string scroll_box(const std::string& part) const {
    return box(programs_of(doc_.traces[method_ - 1].method) + " — " + part);
  }

  void close_section() {
    if (steps_open_) {
      steps_at_.emplace_back(steps_from_, body_.size());
      body_ += "</div>\n";
    }
    steps_open_ = false;
    if (section_open_) body_ += "</section>\n";
    section_open_ = false;
  }

  const Document& doc_;
  Lang lang_;
  bool rows_;
  std::string title_, intro_, summary_, conventions_, body_;
  // The last subheading, which names the next box of tables.
  std::string part_;
  std::size_t method_ = 0;
  bool section_open_ = false;
  bool stepper_due_ = false;
  bool steps_open_ = false;
  // Where each method's tables stand in body_: [from, to).
  std::size_t steps_from_ = 0;
  std::vector<std::pair<std::size_t, std::size_t>> steps_at_;
  std::vector<Register> regs_;
};

}  // namespace

std::string HtmlDivision::outline() const {
  std::string out;
  for (const std::string& piece : around) out += piece;
  return out;
}

std::string HtmlDivision::body() const {
  std::string out = around.front();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    out += steps[i] + around[i + 1];
  }
  return out;
}

HtmlDivision html_division(const Document& doc) {
  HtmlPage page(doc, true);
  walk(doc, page);
  return page.finish();
}

HtmlDivision html_outline(const Document& doc) {
  HtmlPage page(doc, false);
  walk(doc, page);
  HtmlDivision out = page.finish();
  out.steps.clear();
  return out;
}

std::string page_file_name(const Document& doc) {
  return "division-" + dec(doc.dividend) + "-" + dec(doc.divisor) + ".html";
}

}  // namespace trace
