#pragma once
// The layout of an imported bank inside SQLite, shared by the import helper that writes it and
// the program that reads it. Each Jet table becomes `t<ordinal>` with columns `c<ordinal>`, so
// no Jet name ever enters SQL text; the Jet names and column types are kept in two side tables.

#include <cstddef>
#include <string>

namespace bank::image_schema {

inline constexpr const char* kCreateSideTables =
    "CREATE TABLE jet_tables(ordinal INTEGER PRIMARY KEY, name TEXT NOT NULL);"
    "CREATE TABLE jet_columns(table_ordinal INTEGER NOT NULL, ordinal INTEGER NOT NULL, name TEXT NOT NULL,"
    " jet_type INTEGER NOT NULL, PRIMARY KEY(table_ordinal, ordinal));";

inline std::string tableName(std::size_t ordinal) { return std::string("t").append(std::to_string(ordinal)); }
inline std::string columnName(std::size_t ordinal) { return std::string("c").append(std::to_string(ordinal)); }

}  // namespace bank::image_schema
