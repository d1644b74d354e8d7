#pragma once
// Text from a bank (a field, a table's or a picture's name) as the tools show it on a terminal:
// a damaged bank's bytes must neither drive the terminal (an escape sequence, a bell) nor split
// one message over two lines.

#include <string>
#include <string_view>

namespace tools {

// The text with every character that does not print escaped: control characters and DEL as
// \xHH (a newline is \x0a), the C1 controls and the characters that reverse the direction of
// text as \uHHHH, and bytes that are no UTF-8 as \xHH. Everything else, the backslash included,
// is left as it is.
std::string terminalText(std::string_view text);

}  // namespace tools
