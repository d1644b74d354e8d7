/*
 * Takes each raw handle from sqlite3_open_v2 or sqlite3_prepare_v2 straight into a self-releasing
 * owner, then returns it with SQLite's result code. It also reads text columns.
 */
#include "sqlite/handles.h"

namespace sqlite {

Opened openHandle(const char* name, int flags) {
  sqlite3* handle = nullptr;
  const int result = sqlite3_open_v2(name, &handle, flags, nullptr);
  return {Database(handle), result};
}

Prepared prepareHandle(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  const int result = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  Statement owned(statement);
  // On an error, any statement handle is finalised here, so the caller gets an empty one.
  if (result != SQLITE_OK) owned.reset();
  return {std::move(owned), result};
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // The length from sqlite3_column_bytes keeps embedded zero bytes.
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

}  // namespace sqlite
