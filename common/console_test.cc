/*
 * Runs one table of byte sequences and expected units through the converter in three ways: whole,
 * cut in two at each byte position, and into a very small output. The tests share one helper that
 * gathers the pieces' output, so a row added to the table is covered by them all.
 */
#include "console.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace dv {
namespace console {
namespace {

using Units = std::basic_string<Unit>;

// Unit is wchar_t on Windows, so the expected char16_t text is copied unit by unit to make the two
// strings comparable.
Units units(std::u16string_view s) { return Units(s.begin(), s.end()); }

// The UTF-16 of the pieces handed over one after the other, converted
// into an output of the given room.
Units converted(std::initializer_list<std::string_view> pieces,
                std::size_t room = 64) {
  // One converter serves all the pieces, as it holds the unfinished character between them. An
  // unfinished character at the very end yields nothing.
  Utf16 text;
  Units all;
  // room must be from 2 to 64: below 2, convert takes no byte and the loop below never ends.
  Unit out[64];
  for (std::string_view piece : pieces) {
    const char* p = piece.data();
    const char* end = p + piece.size();
    while (p != end) all.append(out, text.convert(p, end, out, room));
  }
  return all;
}

struct Case {
  const char* what;
  std::string_view utf8;
  std::u16string_view utf16;
};

const Case kCases[] = {
    {"ASCII, line ends as text mode writes them", "Division 1: 7\nfin\n",
     u"Division 1: 7\r\nfin\r\n"},
    {"the programs' accented letters",
     "\xC3\xA0 effectuer, r\xC3\xA9sultats, Entr\xC3\xA9"
     "e, fen\xC3\xAAtre",
     u"\u00E0 effectuer, r\u00E9sultats, Entr\u00E9e, fen\u00EAtre"},
    {"three bytes", "\xE2\x82\xAC\xEF\xBF\xBD", u"\u20AC\uFFFD"},
    {"four bytes: a surrogate pair", "<\xF0\x9F\x98\x80>\xF4\x8F\xBF\xBF",
     u"<\U0001F600>\U0010FFFF"},
    {"a lone continuation byte", "a\x80z", u"a\uFFFDz"},
    {"a byte never in UTF-8", "\xFF\xC0\xF5", u"\uFFFD\uFFFD\uFFFD"},
    {"an overlong form", "\xC1\xBF\xE0\x9F\xBF",
     u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"a surrogate written as UTF-8", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"a character broken off: the next byte still counts",
     "\xC3"
     "a\xE2\x82\n\xF0\x9F\x98\xC3\xA9",
     u"\uFFFDa\uFFFD\r\n\uFFFD\u00E9"},
};

TEST(ConsoleUtf16, ConvertsAsAConsoleShowsIt) {
  for (const Case& c : kCases) {
    EXPECT_EQ(converted({c.utf8}), units(c.utf16)) << c.what;
  }
}

TEST(ConsoleUtf16, ACharacterCutBetweenTwoWritesIsFinishedByTheNext) {
  for (const Case& c : kCases) {
    for (std::size_t cut = 0; cut <= c.utf8.size(); ++cut) {
      EXPECT_EQ(converted({c.utf8.substr(0, cut), c.utf8.substr(cut)}),
                units(c.utf16))
          << c.what << ", cut after byte " << cut;
    }
  }
}

TEST(ConsoleUtf16, AFullOutputIsTakenUpWhereItStopped) {
  for (const Case& c : kCases) {
    // With room 2, a call stops after one unit; with 3, a surrogate pair can still follow a single
    // unit.
    EXPECT_EQ(converted({c.utf8}, 2), units(c.utf16)) << c.what;
    EXPECT_EQ(converted({c.utf8}, 3), units(c.utf16)) << c.what;
  }
}

}  // namespace
}  // namespace console
}  // namespace dv
