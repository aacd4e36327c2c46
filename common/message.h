// Every message to the user on standard error has one shape, sbase's
// eprintf's: the program's name in front, then what went wrong, and when
// that ends with ':' the system's cause after a space:
//   divbatch: impossible de creer reponse.txt: Permission denied
//   divtrace: impossible de créer division-100-7.html : Permission denied
// The words around the cause (a French " :" or an English ":") are the
// caller's; the name, the cause and the line end are said here once.
#ifndef DIV_COMMON_MESSAGE_H_
#define DIV_COMMON_MESSAGE_H_

#include <string>
#include <string_view>

namespace dv {

// "<program>: <what>\n", with " <the system's words for error>" before the
// line end when `what` ends with ':'.
std::string message(std::string_view program, std::string_view what,
                    int error = 0);

// The message written to standard error in one write, so that it never
// comes out in pieces among another process's lines.
void complain(std::string_view program, std::string_view what, int error = 0);

}  // namespace dv

#endif  // DIV_COMMON_MESSAGE_H_
