#pragma once
// A query result as a static snapshot: every row is read into memory when the query runs, and
// each column keeps the Jet type of the field it came from, which decides how it may be read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bank/mdb/mdb_file.h"

namespace bank {

class QueryResult {
 public:
  struct Column {
    std::string name;
    mdb::JetType type;
  };

  explicit QueryResult(std::vector<Column> columns);

  // A row of exactly one value per column.
  void appendRow(std::vector<mdb::Value> row);

  std::int64_t rowCount() const { return rows_; }
  const std::vector<Column>& columns() const { return columns_; }
  std::optional<std::size_t> findColumn(std::string_view name) const;
  const mdb::Value& value(std::int64_t row, std::size_t column) const;

 private:
  std::vector<Column> columns_;
  std::vector<mdb::Value> cells_;  // row after row
  std::int64_t rows_ = 0;
};

// How a value of a column reads through the record set's operations.
std::string valueAsText(const mdb::Value& value, mdb::JetType type);
// The shortest text that reads back as the same double.
std::string numberText(double number);
double valueAsDateTime(const mdb::Value& value);
std::int32_t valueAsInteger(const mdb::Value& value);
// A number as SQLite computes with it in the paper query: a text gives the number it begins with
// (0 when none); NULL gives none.
std::optional<double> valueAsNumber(const mdb::Value& value);

}  // namespace bank
