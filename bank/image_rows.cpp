/*
 * Reads values from SQLite result rows. columnValue converts a column by its storage class.
 * SelectedFields builds a select list and remembers each name's Jet type, so that text, integer
 * and dateTime can pass that column's value through the value rules.
 */
#include "bank/image_rows.h"

#include "bank/field_value.h"
#include "sqlite/handles.h"

namespace bank {

Value columnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return std::int64_t{sqlite3_column_int64(statement, column)};
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
      return std::monostate{};
    default:
      // Text, and any other storage class such as a BLOB, is read as text.
      return sqlite::columnText(statement, column);
  }
}

SelectedFields::SelectedFields(const JetTable& table, std::span<const std::string_view> names,
                               const std::string& qualifier) {
  for (const std::string_view name : names) {
    const JetColumn* column = name.empty() ? nullptr : table.findColumn(name);
    // types_ gets exactly one entry per name, in name order, so a field index is also that field's
    // column in the select list.
    types_.push_back(column ? std::optional(column->type) : std::nullopt);
    list_ += (list_.empty() ? "" : ", ") + (column ? qualifier + column->sqlName : std::string("NULL"));
  }
}

std::string SelectedFields::text(sqlite3_stmt* row, int field) const {
  const auto& type = types_[static_cast<std::size_t>(field)];
  return type ? valueAsText(columnValue(row, field), *type) : std::string();
}

std::int32_t SelectedFields::integer(sqlite3_stmt* row, int field) const {
  const auto& type = types_[static_cast<std::size_t>(field)];
  return type && isJetIntegerType(*type) ? valueAsInteger(columnValue(row, field)) : 0;
}

double SelectedFields::dateTime(sqlite3_stmt* row, int field) const {
  return types_[static_cast<std::size_t>(field)] ? valueAsDateTime(columnValue(row, field)) : 0;
}

}  // namespace bank
