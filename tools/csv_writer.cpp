/*
 * Appends one field to a CSV line, quoting it and doubling each inner quote only where RFC 4180
 * needs it or an empty text must differ from NULL.
 */
#include "tools/csv_writer.h"

namespace tools {

void appendCsvField(std::string& line, std::string_view text, bool quoteEmpty) {
  const bool quote = (text.empty() && quoteEmpty) || text.find_first_of(",\"\r\n") != std::string_view::npos;
  if (!quote) {
    line.append(text);
    return;
  }
  line.push_back('"');
  for (const char c : text) {
    if (c == '"') line.push_back('"');
    line.push_back(c);
  }
  line.push_back('"');
}

}  // namespace tools
