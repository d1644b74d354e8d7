#pragma once
// SQLite handles that release themselves: a database that closes itself and a prepared statement
// that finalises itself. The templates report failures as the caller's error type with SQLite's
// own message, so that each user keeps its own kind of failure (a damaged bank, a failed import).

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace sqlite {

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

// What sqlite3_open_v2 gave: SQLite allocates the handle even when the open fails, so it is owned
// before the result is looked at. db is empty only when SQLite ran out of memory.
struct Opened {
  Database db;
  int result;
};
Opened openHandle(const char* name, int flags);

// What sqlite3_prepare_v2 gave; the statement is empty unless result is SQLITE_OK.
struct Prepared {
  Statement statement;
  int result;
};
Prepared prepareHandle(sqlite3* db, std::string_view sql);

// A text column as UTF-8; "" for NULL.
std::string columnText(sqlite3_stmt* statement, int column);

// An empty in-memory database.
template <typename Error>
Database openMemoryDatabase() {
  Opened opened = openHandle(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (opened.result != SQLITE_OK)
    throw Error(std::string("cannot open an in-memory SQLite database: ") +
                (opened.db ? sqlite3_errmsg(opened.db.get()) : sqlite3_errstr(opened.result)));
  return std::move(opened.db);
}

template <typename Error>
Statement prepareStatement(sqlite3* db, const std::string& sql) {
  Prepared prepared = prepareHandle(db, sql);
  if (prepared.result != SQLITE_OK) throw Error(sqlite3_errmsg(db));
  return std::move(prepared.statement);
}

}  // namespace sqlite
