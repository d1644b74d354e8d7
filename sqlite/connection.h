#pragma once
// One connection to an SQLite file, over the self-releasing handles, with failures thrown as
// Error carrying SQLite's code and the system's errno.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "sqlite/handles.h"

namespace sqlite {

class Connection;

// A prepared statement: bind by 1-based index, step through rows, read by 0-based column.
class Query {
 public:
  Query(Connection& connection, std::string_view sql);

  Query& bind(int index, std::int64_t value);
  Query& bind(int index, double value);
  Query& bind(int index, std::string_view text);
  // true while a row is there to read.
  bool step();
  // Steps to the end and resets, keeping the bindings, so that the statement runs again.
  void run();
  void reset();

  std::int64_t integer(int column) const;
  double real(int column) const;
  std::string text(int column) const;
  bool isNull(int column) const;

 private:
  Connection& connection_;
  Statement statement_;
};

class Connection {
 public:
  enum class Access { ReadWrite, ReadOnly };
  // Creates the file when it is missing and access is ReadWrite. Waits up to busyMilliseconds
  // when another process holds the lock.
  Connection(const std::filesystem::path& file, Access access, int busyMilliseconds);

  // How long a statement waits for a lock another connection holds.
  void waitForLocks(int milliseconds) { sqlite3_busy_timeout(db_.get(), milliseconds); }
  void exec(const std::string& sql);
  std::int64_t integerPragma(const std::string& name);
  std::int64_t lastInsertId() const { return sqlite3_last_insert_rowid(db_.get()); }
  sqlite3* handle() const { return db_.get(); }

  // Throws the connection's last error, prefixed by what was being done.
  [[noreturn]] void fail(const std::string& doing) const;

 private:
  Database db_;
};

// A write begins IMMEDIATE, so that the writer waits for the lock up front (where the busy
// timeout applies) instead of failing when it upgrades a read lock; a read sees one snapshot.
// Rolled back unless committed.
class Transaction {
 public:
  enum class Kind { Write, Read };
  explicit Transaction(Connection& connection, Kind kind = Kind::Write);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  Connection& connection_;
  bool open_ = true;
};

}  // namespace sqlite
