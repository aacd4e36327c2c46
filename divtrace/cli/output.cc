// The trace written out: to standard output in the format asked for, or
// (--open) as a page to a file that the desktop's browser shows.  A
// failed write says which file, once, with status 1.
#include <cerrno>
#include <string>

#include "../../common/message.h"
#include "../../common/opener.h"
#include "../../common/sys.h"
#include "../../common/writer.h"
#include "../page/page.h"
#include "cli.h"

namespace cli {

namespace {

// One line on standard error, naming the file, and status 1.
int cannot_write(bool create, const std::string& name, int error, Lang lang) {
  bool fr = lang == Lang::Fr;
  dv::complain(
      kProgram,
      std::string(create
                      ? (fr ? "impossible de créer " : "cannot create ")
                      : (fr ? "erreur d'écriture dans " : "cannot write to ")) +
          name + (fr ? " :" : ":"),
      error);
  return 1;
}

// The same for standard output, which has no name to give.
int cannot_write_stdout(int error, Lang lang) {
  dv::complain(kProgram,
               lang == Lang::Fr ? "erreur d'écriture sur la sortie standard :"
                                : "cannot write to standard output:",
               error);
  return 1;
}

}  // namespace

// --open: the page to a file of the current folder, its name said on
// standard output (a session without a desktop shows nothing else), then
// shown in the desktop's browser, not waited for.
int open_page(const trace::Document& doc) {
  Lang lang = doc.lang;
  const std::string name = trace::page_file_name(doc);
  int fd = dv::sys::create(name.c_str());
  if (fd < 0) return cannot_write(true, name, errno, lang);
  bool written = false;
  int error = 0;
  {
    dv::Writer file(fd, false);
    trace::write_html(doc, file);
    written = file.flush();
    error = file.error();
  }
  if (!dv::sys::close(fd) && written) {
    written = false;
    error = errno;
  }
  if (!written) return cannot_write(false, name, error, lang);

  dv::Writer out(1, false);
  out.put(lang == Lang::Fr ? "Page écrite dans " : "Page written to ");
  out.put(name);
  out.put('\n');
  bool said = out.flush();
  // The file is whole and closed before the browser reads it.
  dv::show_report(name.c_str());
  return said ? 0 : cannot_write_stdout(out.error(), lang);
}

int write_out(const trace::Document& doc, Format format) {
#ifdef _WIN32
  // Windows' text mode already ends each line of standard output with
  // CR LF.
  bool crlf = false;
#else
  bool crlf = format == Format::Csv;
#endif
  dv::Writer out(1, crlf);
  switch (format) {
    case Format::Text:
      trace::write_text(doc, out);
      break;
    case Format::Markdown:
      trace::write_markdown(doc, out);
      break;
    case Format::Csv:
      trace::write_csv(doc, out);
      break;
    case Format::Json:
      trace::write_json(doc, out);
      break;
    case Format::Html:
      trace::write_html(doc, out);
      break;
  }
  return out.flush() ? 0 : cannot_write_stdout(out.error(), doc.lang);
}

}  // namespace cli
