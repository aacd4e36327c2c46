#include "opener.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// Every name shown reaches a command line ("start <name>" on Windows):
// only names that a command interpreter and an opener read as a plain
// file name pass.
TEST(PlainFileName, TellsPlainNamesFromAnyOther) {
  const struct {
    const char* name;
    bool plain;
  } kCases[] = {
      {"reponse.txt", true},
      {"division-100-7.html", true},
      {"division-4294967295-0.html", true},
      {"Untitled_1.TXT", true},
      {"", false},
      {"-rf", false},       // an option to the opener
      {".profile", false},  // a hidden file, or "." and ".."
      {"..", false},
      {"a b.html", false},     // two arguments for "start"
      {"a&calc.html", false},  // cmd.exe's command separator
      {"a|b", false},
      {"a>b", false},
      {"a<b", false},
      {"a^b", false},
      {"%PATH%.html", false},
      {"!x!.html", false},
      {"a\"b", false},
      {"a;b", false},
      {"$(x).html", false},
      {"`x`.html", false},
      {"sub/file.html", false},  // not in the current folder
      {"sub\\file.html", false},
      {"C:file.html", false},
      {"caf\xc3\xa9.html", false},  // UTF-8: the code page decides
      {"a\nb", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(plain_file_name(c.name), c.plain) << "name: " << c.name;
  }
  EXPECT_FALSE(plain_file_name(nullptr));
}

}  // namespace
}  // namespace dv
