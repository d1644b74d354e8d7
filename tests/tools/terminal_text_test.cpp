// Text from a damaged bank as exam-bank prints it: what would drive a keeper's terminal, turn a
// line around or smuggle a character past the checks in a longer spelling is shown escaped, and
// every other text is left as it is.

#include "tools/terminal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct Case {
  const char* what;
  std::string_view text;
  std::string shown;
};

using namespace std::string_view_literals;

TEST(TerminalText, ShowsWhatDoesNotPrintEscapedAndLeavesTheRest) {
  const Case cases[] = {
      {"ASCII", "km4 shiti.csv", "km4 shiti.csv"},
      {"a backslash", "pic\\1.jpg", "pic\\1.jpg"},
      {"Chinese", "科目四：雾天行车", "科目四：雾天行车"},
      {"four bytes of UTF-8", "图😀", "图😀"},
      {"a colour escape", "km\x1b[31m4", "km\\x1b[31m4"},
      {"a bell, a tab, a newline and a carriage return", "\a\t\n\r", "\\x07\\x09\\x0a\\x0d"},
      {"a NUL byte", "a\0b"sv, "a\\x00b"},
      {"DEL", "\x7f", "\\x7f"},
      {"C1 controls: next line and the one-byte CSI", "\xC2\x85\xC2\x9B", "\\u0085\\u009b"},
      {"the first printable character past C1", "\xC2\xA0", "\xC2\xA0"},
      {"LEFT-TO-RIGHT EMBEDDING", "a\u202Ab", "a\\u202ab"},
      {"RIGHT-TO-LEFT EMBEDDING", "a\u202Bb", "a\\u202bb"},
      {"POP DIRECTIONAL FORMATTING", "a\u202Cb", "a\\u202cb"},
      {"LEFT-TO-RIGHT OVERRIDE", "a\u202Db", "a\\u202db"},
      {"RIGHT-TO-LEFT OVERRIDE", "gpj.\u202Eexe", "gpj.\\u202eexe"},
      {"the isolates", "\u2066\u2067\u2068\u2069", "\\u2066\\u2067\\u2068\\u2069"},
      {"an overlong A", "\xC1\x81", "\\xc1\\x81"},
      {"an overlong NUL", "\xC0\x80", "\\xc0\\x80"},
      {"an overlong slash in three bytes", "\xE0\x80\xAF", "\\xe0\\x80\\xaf"},
      {"an overlong ESC in four bytes", "\xF0\x80\x80\x9B", "\\xf0\\x80\\x80\\x9b"},
      {"an overlong RIGHT-TO-LEFT OVERRIDE", "\xF0\x82\x80\xAE", "\\xf0\\x82\\x80\\xae"},
      {"a surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"a lone continuation byte", "a\x80z", "a\\x80z"},
      {"a sequence cut off at the end", "科\xE7\xA7", "科\\xe7\\xa7"},
      {"a sequence broken by ASCII", "\xE7\xA7z", "\\xe7\\xa7z"},
      {"bytes that never start UTF-8", "\xF8\xFE\xFF", "\\xf8\\xfe\\xff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tools::terminalText(c.text), c.shown);
  }
}

}  // namespace
