/*
 * Parses CSV text into records in one pass of a cursor, pos_, counting lines so that each record
 * and each error names the line it starts on. records calls record until the text ends. record
 * takes comma-separated fields until a line end or the end of the text. field hands a field that
 * opens with a quote to quotedField, where line ends stay part of the value.
 */
#include "tools/csv_reader.h"

namespace tools {
namespace {

class CsvParser {
 public:
  explicit CsvParser(std::string_view text) : s_(text) {
    // A UTF-8 byte order mark is skipped, so it never becomes part of the first field.
    if (s_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
  }

  std::vector<CsvRecord> records() {
    std::vector<CsvRecord> out;
    while (pos_ < s_.size()) out.push_back(record());
    return out;
  }

 private:
  CsvRecord record() {
    CsvRecord r{line_, {}, {}};
    while (true) {
      r.quoted.push_back(pos_ < s_.size() && s_[pos_] == '"');
      r.fields.push_back(field());
      // Text that ends without a line end still closes the record; "a," at the end gives a last,
      // empty field.
      if (pos_ >= s_.size()) return r;
      if (s_[pos_] == ',') {
        ++pos_;
        continue;
      }
      skipLineEnd();
      return r;
    }
  }

  std::string field() {
    if (pos_ < s_.size() && s_[pos_] == '"') return quotedField();
    const std::size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] != ',' && s_[pos_] != '\r' && s_[pos_] != '\n') {
      if (s_[pos_] == '"') throw CsvError(line_, "a quote inside a field that does not start with one");
      ++pos_;
    }
    return std::string(s_.substr(start, pos_ - start));
  }

  std::string quotedField() {
    const std::size_t startLine = line_;
    std::string value;
    ++pos_;
    while (true) {
      if (pos_ >= s_.size()) throw CsvError(startLine, "a quoted field is never closed");
      const char c = s_[pos_++];
      if (c == '"') {
        if (pos_ < s_.size() && s_[pos_] == '"') {
          value += '"';
          ++pos_;
          continue;
        }
        break;
      }
      // A CR followed by LF is counted once, at the LF, so CRLF, LF and a lone CR each add one
      // line.
      if (c == '\n' || (c == '\r' && (pos_ >= s_.size() || s_[pos_] != '\n'))) ++line_;
      value += c;
    }
    if (pos_ < s_.size() && s_[pos_] != ',' && s_[pos_] != '\r' && s_[pos_] != '\n') {
      throw CsvError(line_, "a closing quote is followed by other characters");
    }
    return value;
  }

  // CRLF, LF or a lone CR.
  void skipLineEnd() {
    // Called only where the cursor is on a CR or LF that ended a field.
    if (s_[pos_++] == '\r' && pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
    ++line_;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
};

}  // namespace

std::vector<CsvRecord> parseCsv(std::string_view text) { return CsvParser(text).records(); }

}  // namespace tools
