// The page: one self-contained HTML file, a calculator as well.  It wraps
// the writers' HTML of a division (html_division) in the fields to type
// any division into, the style sheet, the script and the module that
// traces it (the trace and its writers, this very code, compiled to
// WebAssembly), from whose JSON document the script draws each method
// step by step.
#ifndef DIV_DIVTRACE_PAGE_PAGE_H_
#define DIV_DIVTRACE_PAGE_PAGE_H_

#include "../../common/writer.h"
#include "../writers/render.h"

namespace trace {

// The tables of the division it was written for stand in the page for a
// reader without the script, or on paper.
void write_html(const Document& doc, dv::Writer& out);

}  // namespace trace

#endif  // DIV_DIVTRACE_PAGE_PAGE_H_
