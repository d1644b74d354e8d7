#pragma once
// Writing CSV as exam-bank build reads it back (RFC 4180).

#include <string>
#include <string_view>

namespace tools {

// Appends one field. A field with a comma, a quote or a line break is quoted, and so is an empty
// text (`quoteEmpty`), which build then tells apart from NULL, the bare empty field.
void appendCsvField(std::string& line, std::string_view text, bool quoteEmpty = false);

}  // namespace tools
