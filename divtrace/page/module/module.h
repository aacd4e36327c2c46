// The page's module's entry points (module.cc), as the page's script calls
// them (script/engine.js).  Declared here so that a native build calling
// them (fuzz/divtrace/module_fuzz.cc) and the module agree on their types:
// C names, which a linker does not check.
#ifndef DIV_DIVTRACE_PAGE_MODULE_MODULE_H_
#define DIV_DIVTRACE_PAGE_MODULE_MODULE_H_

#include <cstddef>

extern "C" {

char* operand(int which, std::size_t size);
int divide(unsigned methods, int lang, int width, unsigned most, unsigned cut);
const char* part(std::size_t which);
std::size_t part_size(std::size_t which);
std::size_t document();
std::size_t rows(std::size_t which, std::size_t from, std::size_t count);
std::size_t methods();
std::size_t tables(std::size_t which);
std::size_t piece(std::size_t rows);
const char* text_data();
std::size_t text_size();

}  // extern "C"

#endif  // DIV_DIVTRACE_PAGE_MODULE_MODULE_H_
