#include "message.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace dv {
namespace {

// Only a trailing ':' calls for the system's cause, whatever the words
// before it; a colon elsewhere is text.
TEST(Message, CauseOnlyAfterATrailingColon) {
  const std::string cause = std::strerror(EACCES);
  const struct {
    const char* what;
    int error;
    std::string line;
  } kCases[] = {
      {"impossible de creer reponse.txt:", EACCES,
       "prog: impossible de creer reponse.txt: " + cause + "\n"},
      // French typography: the caller's space before the colon is kept.
      {"impossible de créer a.html :", EACCES,
       "prog: impossible de créer a.html : " + cause + "\n"},
      {"fin de l'entree avant la fin du dialogue", EACCES,
       "prog: fin de l'entree avant la fin du dialogue\n"},
      {"dividende « 12x » : ce n'est pas un nombre ; usage : x", 0,
       "prog: dividende « 12x » : ce n'est pas un nombre ; usage : x\n"},
      {"", 0, "prog: \n"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(message("prog", c.what, c.error), c.line) << c.what;
  }
}

}  // namespace
}  // namespace dv
