#pragma once
// RFC 4180 CSV as spreadsheets export it: quoted fields with doubled quotes and line breaks
// inside, CRLF or LF line ends, an optional UTF-8 byte order mark.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct CsvRecord {
  std::size_t line;  // 1-based line on which the record starts
  std::vector<std::string> fields;
  std::vector<bool> quoted;  // per field: it was written in quotes, so "" is an empty text
};

class CsvError : public std::runtime_error {
 public:
  CsvError(std::size_t line, const std::string& message) : std::runtime_error(message), line_(line) {}
  std::size_t line() const { return line_; }

 private:
  std::size_t line_;
};

// Throws CsvError for a quote that is never closed or is followed by other characters.
std::vector<CsvRecord> parseCsv(std::string_view text);

}  // namespace tools
