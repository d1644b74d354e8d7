#pragma once
// SQLite handles that release themselves: a database that closes itself and a prepared statement
// that finalises itself, both reporting failures as the given error type with SQLite's own
// message.

#include <sqlite3.h>

#include <memory>
#include <string>

namespace bank {

// sqlite3_close_v2 waits for statements still open, so the order in which owners go does not
// matter.
struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// An empty in-memory database. SQLite allocates the handle even when the open fails, so it is
// owned before the result is looked at.
template <typename Error>
Database openMemoryDatabase() {
  sqlite3* handle = nullptr;
  const int result = sqlite3_open(":memory:", &handle);
  Database db(handle);
  if (result != SQLITE_OK)
    throw Error(std::string("cannot open an in-memory SQLite database: ") +
                (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(result)));
  return db;
}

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
