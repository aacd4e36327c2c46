// divtrace: how each of the programs' routines divides two numbers, step
// by step, from the very code the programs run.
//
//   divtrace [--method NAME]... [--format FORMAT] [--open] [--lang fr|en]
//            [--all-steps] DIVIDEND DIVISOR
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "../common/console.h"
#include "../common/opener.h"
#include "../common/sys.h"
#include "../common/writer.h"
#include "operand.h"
#include "render.h"

namespace {

using trace::Lang;

// A command line refused: its line is written by main, once every object
// made for the command line is gone (a leak checker sees none left).
struct Usage {
  std::string line;
};

// The language asked for, looked up before the command line is parsed so
// that --help and the messages about the command line speak it too.
Lang language(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--") break;
    if ((arg == "--lang" && i + 1 < argc && std::string(argv[i + 1]) == "en") ||
        arg == "--lang=en") {
      return Lang::En;
    }
  }
  return Lang::Fr;
}

[[noreturn]] void fail_usage(const std::string& what, Lang lang) {
  throw Usage{"divtrace: " + what + (lang == Lang::Fr ? " ; " : "; ") +
              std::string(trace::term(trace::Term::Usage, lang)) + "\n"};
}

std::string quote(const std::string& s, Lang lang) {
  return lang == Lang::Fr ? "« " + s + " »" : "\"" + s + "\"";
}

std::uint32_t operand(const std::string& typed, bool dividend, Lang lang) {
  bool fr = lang == Lang::Fr;
  std::string name(trace::term(
      dividend ? trace::Term::Dividend : trace::Term::Divisor, lang));
  std::uint32_t value = 0;
  switch (trace::parse_operand(typed, value)) {
    case trace::Parsed::Number:
      return value;
    case trace::Parsed::TooLarge:
      fail_usage(name + " " + quote(typed, lang) + (fr ? " : " : ": ") +
                     std::string(trace::term(trace::Term::TooLarge, lang)),
                 lang);
    case trace::Parsed::NotANumber:
    case trace::Parsed::Unfinished:
      break;
  }
  fail_usage(name + " " + quote(typed, lang) + (fr ? " : " : ": ") +
                 std::string(trace::term(trace::Term::NotANumber, lang)),
             lang);
}

// One line on standard error, naming the file, and status 1.
int cannot_write(bool create, const std::string& name, int error, Lang lang) {
  bool fr = lang == Lang::Fr;
  std::string line =
      "divtrace: " +
      std::string(create
                      ? (fr ? "impossible de créer " : "cannot create ")
                      : (fr ? "erreur d'écriture dans " : "cannot write to ")) +
      name + (fr ? " : " : ": ") + std::strerror(error) + "\n";
  dv::sys::write_all(2, line.data(), line.size());
  return 1;
}

// The same for standard output, which has no name to give.
int cannot_write_stdout(int error, Lang lang) {
  std::string line = std::string("divtrace: ") +
                     (lang == Lang::Fr
                          ? "erreur d'écriture sur la sortie standard : "
                          : "cannot write to standard output: ") +
                     std::strerror(error) + "\n";
  dv::sys::write_all(2, line.data(), line.size());
  return 1;
}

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

int run(int argc, char** argv) {
  Lang lang = language(argc, argv);
  bool fr = lang == Lang::Fr;

  CLI::App app(fr ? "Montre comment chaque méthode des programmes divise, "
                    "pas à pas."
                  : "Shows how each method of the programs divides, step by "
                    "step.",
               "divtrace");
  // Unknown arguments are named in the program's own words below.
  app.allow_extras();
  auto formatter = app.get_formatter();
  if (fr) {
    formatter->label("Usage", "Usage");
    formatter->label("OPTIONS", "OPTIONS");
    formatter->label("Positionals", "Opérandes");
    formatter->label("TEXT", "TEXTE");
  }
  app.set_help_flag("-h,--help", fr ? "Affiche cette aide et s'arrête."
                                    : "Print this help and exit.");
  app.set_version_flag(
      "--version", std::string("divtrace ") + DIV_VERSION,
      fr ? "Affiche la version et s'arrête." : "Print the version and exit.");
  std::vector<std::string> methods;
  app.add_option("--method", methods,
                 fr ? "Programme dont la méthode est montrée : divbatch "
                      "(ou divslash), divstream, divalign, divsub, divtotal, "
                      "divprompt ; répétable ; toutes par défaut."
                    : "Program whose method is shown: divbatch (or "
                      "divslash), divstream, divalign, divsub, divtotal, "
                      "divprompt; repeatable; all by default.")
      ->allow_extra_args(false)
      ->type_name(fr ? "NOM" : "NAME");
  std::string format = "text";
  CLI::Option* format_given =
      app.add_option("--format", format,
                     fr ? "text (par défaut), markdown, csv, json, ou html : "
                          "une page à parcourir pas à pas dans un navigateur."
                        : "text (the default), markdown, csv, json, or html: "
                          "a page to step through in a browser.")
          ->type_name("FORMAT")
          ->take_last();
  bool open = false;
  app.add_flag(
      "--open", open,
      fr ? "Écrit la page html dans division-DIVIDENDE-DIVISEUR.html "
           "(dans le dossier courant, nommé d'après les opérandes lus) "
           "au lieu de la sortie standard, puis la montre dans le "
           "navigateur du bureau ; vaut --format html."
         : "Writes the html page to division-DIVIDEND-DIVISOR.html "
           "(in the current folder, named after the operands as "
           "read) instead of standard output, then shows it in the "
           "desktop's browser; means --format html.");
  std::string lang_name = "fr";
  app.add_option("--lang", lang_name,
                 fr ? "Langue de la trace : fr (par défaut) ou en."
                    : "Language of the trace: fr (the default) or en.")
      ->type_name("fr|en")
      ->take_last();
  bool all_steps = false;
  app.add_flag("--all-steps", all_steps,
               fr ? "En texte et en Markdown, toutes les soustractions de "
                    "divsub (sinon les dix premières et les dix dernières ; "
                    "le pas à pas de la page les montre toutes)."
                  : "In text and Markdown, every subtraction of divsub "
                    "(otherwise the first and last ten; the page's "
                    "step-through shows them all).");
  // Two positionals of their own, so that the usage line names them.
  std::string typed[2];
  CLI::Option* given[2];
  given[0] = app.add_option(fr ? "DIVIDENDE" : "DIVIDEND", typed[0],
                            fr ? "De 0 à 4294967295 ; un « - » en tête se lit "
                                 "modulo 2^32 (-1 vaut 4294967295)."
                               : "0 to 4294967295; a leading \"-\" is taken "
                                 "modulo 2^32 (-1 is 4294967295).")
                 ->type_name("");
  given[1] = app.add_option(fr ? "DIVISEUR" : "DIVISOR", typed[1],
                            fr ? "De même (0 est montré aussi)."
                               : "Likewise (0 is shown too).")
                 ->type_name("");
  app.footer(fr ? "Exemple : divtrace --method divbatch 100 7"
                : "Example: divtrace --method divbatch 100 7");

  // After "--" everything is an operand, even what starts with "-":
  // those are kept from the option parser, whose extras would take them.
  int options = argc;
  std::vector<std::string> operands;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) != "--") continue;
    options = i;
    operands.assign(argv + i + 1, argv + argc);
    break;
  }
  try {
    app.parse(options, argv);
  } catch (const CLI::CallForHelp&) {
    std::string help = app.help();
    dv::sys::write_all(1, help.data(), help.size());
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::string version = std::string("divtrace ") + DIV_VERSION + "\n";
    dv::sys::write_all(1, version.data(), version.size());
    return 0;
  } catch (const CLI::ArgumentMismatch& e) {
    // "--method: 1 required NAME missing": the option's name comes first.
    std::string what = e.what();
    fail_usage((fr ? "l'option " : "option ") + what.substr(0, what.find(':')) +
                   (fr ? " attend une valeur" : " needs a value"),
               lang);
  } catch (const CLI::ParseError& e) {
    fail_usage(e.what(), lang);
  }
  for (const std::string& extra : app.remaining()) {
    // What is left is an unknown option, or an operand after the two.
    bool option = extra.size() >= 2 && extra[0] == '-' &&
                  (extra[1] < '0' || extra[1] > '9');
    if (option) {
      fail_usage(
          (fr ? "argument inconnu " : "unknown argument ") + quote(extra, lang),
          lang);
    }
  }
  for (int i = 1; i >= 0; --i) {
    if (given[i]->count() != 0) operands.insert(operands.begin(), typed[i]);
  }
  for (const std::string& extra : app.remaining()) operands.push_back(extra);

  if (lang_name != "fr" && lang_name != "en") {
    fail_usage((fr ? "langue inconnue " : "unknown language ") +
                   quote(lang_name, lang) + " (fr, en)",
               lang);
  }
  enum class Format { Text, Markdown, Csv, Json, Html } fmt;
  if (format == "text") {
    fmt = Format::Text;
  } else if (format == "markdown") {
    fmt = Format::Markdown;
  } else if (format == "csv") {
    fmt = Format::Csv;
  } else if (format == "json") {
    fmt = Format::Json;
  } else if (format == "html") {
    fmt = Format::Html;
  } else {
    fail_usage((fr ? "format inconnu " : "unknown format ") +
                   quote(format, lang) + " (text, markdown, csv, json, html)",
               lang);
  }
  // --open shows a page: it means html, and another format asked for
  // with it is a mistake rather than something to ignore.
  if (open) {
    if (format_given->count() > 0 && fmt != Format::Html) {
      fail_usage((fr ? "--open montre la page html, pas le format "
                     : "--open shows the html page, not the format ") +
                     quote(format, lang),
                 lang);
    }
    fmt = Format::Html;
  }
  bool asked[std::size(trace::kMethods)] = {};
  for (const std::string& name : methods) {
    trace::Method m;
    if (!trace::method_of_program(name, m)) {
      fail_usage((fr ? "méthode inconnue " : "unknown method ") +
                     quote(name, lang) +
                     " (divbatch, divslash, divstream, divalign, divsub, "
                     "divtotal, divprompt)",
                 lang);
    }
    asked[static_cast<int>(m)] = true;
  }
  // Each shown once (divslash is divbatch's method), in the programs'
  // order whatever the order asked: the order of the page's boxes, which a
  // page redrawn for other methods follows.
  std::vector<trace::Method> chosen;
  for (trace::Method m : trace::kMethods) {
    if (asked[static_cast<int>(m)]) chosen.push_back(m);
  }
  if (chosen.empty())
    chosen.assign(std::begin(trace::kMethods), std::end(trace::kMethods));
  if (operands.size() < 2) {
    fail_usage(operands.empty()
                   ? (fr ? "il manque le dividende et le diviseur"
                         : "the dividend and the divisor are missing")
                   : (fr ? "il manque le diviseur" : "the divisor is missing"),
               lang);
  }
  if (operands.size() > 2) {
    fail_usage((fr ? "opérande en trop " : "one operand too many: ") +
                   quote(operands[2], lang),
               lang);
  }
  std::uint32_t dividend = operand(operands[0], true, lang);
  std::uint32_t divisor = operand(operands[1], false, lang);

  // The page's tables keep divsub's first and last ten subtractions
  // whatever is asked: its size must not grow with the trace, and its
  // step-through shows every one.
  bool every = all_steps && (fmt == Format::Text || fmt == Format::Markdown);
  trace::Document doc = trace::make_document(operands[0], operands[1], dividend,
                                             divisor, chosen, lang, every);
  if (open) return open_page(doc);
#ifdef _WIN32
  // Windows' text mode already ends each line of standard output with
  // CR LF.
  bool crlf = false;
#else
  bool crlf = fmt == Format::Csv;
#endif
  dv::Writer out(1, crlf);
  switch (fmt) {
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
  return out.flush() ? 0 : cannot_write_stdout(out.error(), lang);
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  try {
    status = run(argc, argv);
  } catch (const Usage& refused) {
    dv::sys::write_all(2, refused.line.data(), refused.line.size());
    status = 2;
  }
  // Every way out.  Started by a double-click, divtrace has a console
  // window of its own, which would close before its lines could be read.
  dv::console::hold_window();
  return status;
}
