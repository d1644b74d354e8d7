#pragma once
// Writes Access 2000 (Jet 4) database files that libmdb and mdb-reader read back: plain tables
// without indexes, plus the MSysObjects catalog that lists them. For making question banks and
// test fixtures; the exam program itself never writes a bank.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bank/jet_types.h"

namespace jet4 {

struct Column {
  std::string name;
  bank::JetType type;
};

// The values the writer takes: an integer for Byte, Integer and Long Integer, and 0 or 1 for
// Yes/No (where NULL is 0); a double for Single (one a float holds exactly), Currency (a whole
// number of ten-thousandths), Double and Date/Time; text for Text and Memo; only NULL for OLE.
// Binary, Replication ID and Decimal columns cannot be written. Exam banks use none of Yes/No,
// Currency and Single; they are here for files like those made in Access.
using Row = std::vector<bank::Value>;

struct Table {
  std::string name;
  std::vector<Column> columns;
  std::vector<Row> rows;
};

inline constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

// Says what cannot be written and where: which table and, when it is about one row or one
// value, which row and column (0-based indexes into the tables given; kNoIndex otherwise).
// what() reads "table T, row R, column C: detail"; detail() is the bare reason.
class WriteError : public std::runtime_error {
 public:
  WriteError(const std::string& where, const std::string& detail, std::size_t table = kNoIndex,
             std::size_t row = kNoIndex, std::size_t column = kNoIndex)
      : std::runtime_error(where.empty() ? detail : where + ": " + detail),
        detail_(detail), table_(table), row_(row), column_(column) {}
  const std::string& detail() const { return detail_; }
  std::size_t table() const { return table_; }
  std::size_t row() const { return row_; }
  std::size_t column() const { return column_; }

 private:
  std::string detail_;
  std::size_t table_;
  std::size_t row_;
  std::size_t column_;
};

// The whole file in memory. `creationDate` is stored in the header (same day count as Date/Time).
std::vector<std::uint8_t> buildDatabase(const std::vector<Table>& tables, double creationDate);

// Builds the file, writes it to a temporary file beside `path` and renames it into place, so a
// failure never leaves a partial file behind. Throws WriteError for bad content and
// std::runtime_error when the file cannot be written.
void writeDatabase(const std::filesystem::path& path, const std::vector<Table>& tables,
                   double creationDate);

}  // namespace jet4
