#pragma once
// Reading rows of an imported bank's SQLite statements. Inside bank/ and for the bank keepers'
// tools; the exam's code sees only the typed reads of BankImage.

#include <sqlite3.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bank/bank_image.h"

namespace bank {

// The value in a column of the statement's current row, as the image holds it.
Value columnValue(sqlite3_stmt* statement, int column);

// Fields of one table by name, as a statement selects them: the select list, and each field's
// value in the current row read through the value rules by its Jet type. A field the table
// lacks, and an empty name, is selected as NULL and reads as "" and 0; integer() reads 0 from a
// column that holds no whole numbers.
class SelectedFields {
 public:
  SelectedFields(const JetTable& table, std::span<const std::string_view> names, const std::string& qualifier = "");

  const std::string& selectList() const { return list_; }
  std::string text(sqlite3_stmt* row, int field) const;
  std::int32_t integer(sqlite3_stmt* row, int field) const;
  double dateTime(sqlite3_stmt* row, int field) const;

 private:
  std::vector<std::optional<JetType>> types_;
  std::string list_;
};

}  // namespace bank
