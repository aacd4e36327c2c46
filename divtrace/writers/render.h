// Writing a set of traces in each of divtrace's formats.
#ifndef DIV_DIVTRACE_WRITERS_RENDER_H_
#define DIV_DIVTRACE_WRITERS_RENDER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../../common/writer.h"
#include "../trace/circuit.h"
#include "../trace/conventions.h"
#include "../trace/trace.h"
#include "../trace/words.h"

namespace trace {

// Everything a format shows: the operands as typed and as read, one
// trace per method asked for, and how each result compares with the
// exact division.
struct Document {
  std::string typed_dividend, typed_divisor;
  std::uint32_t dividend = 0, divisor = 0;
  std::vector<Trace> traces;
  std::optional<Exact> exact;
  std::vector<SummaryRow> summary;
  // The signed division that languages and processors are compared on,
  // where there is one: the operands as a signed divider traced them, or
  // as typed where one is typed negative.
  std::optional<SignedDivision> signed_division;
  Lang lang = Lang::Fr;
  bool all_steps = false;  // text and markdown: every subtraction too
};

// `width` is the textbook's dividers' (2 to 16); the programs' methods
// keep their own.
Document make_document(std::string typed_dividend, std::string typed_divisor,
                       std::uint32_t dividend, std::uint32_t divisor,
                       const std::vector<Method>& methods, Lang lang,
                       bool all_steps, int width = kDefaultWidth);

void write_text(const Document& doc, dv::Writer& out);
void write_markdown(const Document& doc, dv::Writer& out);
// Lines end with CR LF, as RFC 4180 has them.
void write_csv(const Document& doc, dv::Writer& out);
void write_json(const Document& doc, dv::Writer& out);
// The document write_json writes, as a string.
std::string json_document(const Document& doc);
// A method's rows as the document holds them, written one after another:
// its circuit made once, and each row's work on it (row_work) written
// anew only where it differs from the row's before, whose text it keeps.
// Most rows repeat it: each of divsub's subtractions works the circuit
// alike.
class JsonRows {
 public:
  JsonRows(const Document& doc, const Trace& t);
  // Appends row `i` to `out`, without what stands between rows.
  void row(std::size_t i, std::string& out);

 private:
  const Document& doc_;
  const Trace& trace_;
  Circuit circuit_;
  Work work_, last_;  // the row's, written over for each, and the last written
  std::string last_json_;
};
// The same document a piece at a time, so that a page takes a document of
// tens of megabytes (divsub's 65,535 subtractions) without stopping: the
// pieces joined are json_document's text.  With `most_rows`, a method of
// more rows than that is written without them, its "steps" empty and a
// "cut" saying how many rows it has, in all and in each phase; a reader
// then asks for the rows it shows (json_rows).
class JsonPieces {
 public:
  explicit JsonPieces(const Document& doc, std::size_t most_rows = 0);
  // Appends the next piece to `out`: at most `rows` rows of steps, and
  // what stands between them; false when the document was whole already.
  bool next(std::string& out, std::size_t rows);
  // Whether the trace, one of the document's, is written without its rows.
  bool cuts(const Trace& t) const {
    return most_rows_ > 0 && t.rows.size() > most_rows_;
  }

 private:
  void document_head(std::string& out) const;
  void document_tail(std::string& out) const;

  const Document& doc_;
  std::size_t most_rows_;
  std::size_t method_ = 0, row_ = 0;
  std::optional<JsonRows> rows_;  // the method's being written
  enum class At { Head, MethodHead, Rows, Tail, Done } at_ = At::Head;
};
// Rows [from, from + count) of one of the document's traces, each as the
// document's steps hold it, in a JSON array.
std::string json_rows(const Document& doc, const Trace& t, std::size_t from,
                      std::size_t count);
// The part of the page (page/page.h) that shows one division, which the
// module writes anew for each division typed: the title, and the notes, summary
// and each method's section (a place for its step-through, its tables). It is
// kept cut around each method's tables (what stands in its <div
// class="steps">): the outline is the part without them, which a page
// redrawn as the person types draws at once, putting the tables, below
// it, in after.
struct HtmlDivision {
  std::string title;
  // around[0], steps[0], around[1], steps[1], ..., around[n].
  std::vector<std::string> around;
  std::vector<std::string> steps;

  std::string outline() const;
  std::string body() const;
};
HtmlDivision html_division(const Document& doc);
// The same without the tables (`steps` empty), for a page that draws the
// outline first and asks for the tables after.
HtmlDivision html_outline(const Document& doc);
// The words the page's script puts around a trace, as a JSON object, and
// one of them by its key ("dividend_label", "next", ...).
std::string page_words(Lang lang);
std::string page_word(std::string_view key, Lang lang);
std::string html_escape(std::string_view s);
// The method's circuit as an SVG figure, unlit, its registers at their
// start (circuit_svg.cc).
std::string circuit_svg(const Trace& t, Lang lang);
// The page's file name for --open: "division-100-7.html", from the
// operands as read, so that it holds digits and nothing a command line
// could read as syntax.
std::string page_file_name(const Document& doc);

// Shared by the formats.

// "0x0002000E" for 32 bits, "0x000E" for 16, "0x7F" for 7: a digit for
// each four bits or fewer.
std::string hex(std::uint32_t v, int width);
// Nibbles apart, and the halves of a 32-bit value apart:
// "0000 0000 0000 0010 | 0000 0000 0000 1110".
std::string binary(std::uint32_t v, int width);
// The columns a UTF-8 text takes on a terminal (one per character).
std::size_t columns(std::string_view s);
// The rows a text or Markdown trace shows: every one, or for a long run
// of subtractions the first and last ten; `left_out` is how many are not
// shown, between the two.
std::vector<const Row*> shown_rows(const Document& doc, const Trace& t,
                                   std::size_t& left_out,
                                   std::size_t& cut_after);
// The program's printed text, its line ends taken off (divslash puts
// one before its line), one entry per line.
std::vector<std::string> printed_lines(const std::string& text);
std::string operands_line(const Document& doc);
// A JSON string literal: quotes, backslashes and control characters
// escaped, UTF-8 as it stands.
std::string json_string(std::string_view s);

}  // namespace trace

#endif  // DIV_DIVTRACE_WRITERS_RENDER_H_
