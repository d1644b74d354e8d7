#pragma once
// A prepared statement that finalises itself, and that reports failures as the given error type
// with SQLite's own message.

#include <sqlite3.h>

#include <memory>
#include <string>

namespace bank {

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

template <typename Error>
Statement prepareStatement(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    throw Error(sqlite3_errmsg(db));
  }
  return Statement(statement);
}

}  // namespace bank
