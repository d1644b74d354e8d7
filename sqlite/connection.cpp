/*
 * Wraps one SQLite connection so that every failure is thrown as sqlite::Error. The constructor
 * opens the file, turns on extended result codes and sets the busy timeout. Query prepares, binds
 * and steps a statement, and reports errors through its connection's fail. Transaction begins when
 * it is constructed and rolls back in its destructor unless commit ran.
 */
#include "sqlite/connection.h"

#include "sqlite/error.h"

namespace sqlite {

// A ReadWrite open also creates the file. NOMUTEX drops SQLite's own locking of the connection, so
// one connection must not be used from two threads at once.
Connection::Connection(const std::filesystem::path& file, Access access, int busyMilliseconds) {
  const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  Opened opened = openHandle(file.c_str(), flags | SQLITE_OPEN_NOMUTEX);
  db_ = std::move(opened.db);
  // With no handle there is nothing to ask for a message, so the open's result code is thrown with
  // errno 0.
  if (!db_) throw Error("cannot open " + file.string() + ": out of memory", opened.result, 0);
  // Extended codes are turned on before fail can run, so even a failed open reports the extended
  // code and the errno.
  sqlite3_extended_result_codes(db_.get(), 1);
  if (opened.result != SQLITE_OK) fail("cannot open " + file.string());
  sqlite3_busy_timeout(db_.get(), busyMilliseconds);
}

void Connection::fail(const std::string& doing) const {
  throw Error(doing + ": " + sqlite3_errmsg(db_.get()), sqlite3_extended_errcode(db_.get()),
              sqlite3_system_errno(db_.get()));
}

void Connection::exec(const std::string& sql) {
  if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail("SQLite");
}

std::int64_t Connection::integerPragma(const std::string& name) {
  Query query(*this, "PRAGMA " + name);
  return query.step() ? query.integer(0) : 0;
}

Query::Query(Connection& connection, std::string_view sql) : connection_(connection) {
  Prepared prepared = prepareHandle(connection.handle(), sql);
  statement_ = std::move(prepared.statement);
  if (prepared.result != SQLITE_OK) connection.fail("SQLite");
}

Query& Query::bind(int index, std::int64_t value) {
  sqlite3_bind_int64(statement_.get(), index, value);
  return *this;
}

Query& Query::bind(int index, double value) {
  sqlite3_bind_double(statement_.get(), index, value);
  return *this;
}

Query& Query::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string_view need not outlive the
  // statement.
  sqlite3_bind_text(statement_.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

// Any result other than a row or done, such as busy or a constraint failure, goes to fail, which
// throws and never returns.
bool Query::step() {
  const int result = sqlite3_step(statement_.get());
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  connection_.fail("SQLite");
}

void Query::run() {
  while (step()) {
  }
  // Resetting after the last step lets the statement run again with the same bindings.
  reset();
}

void Query::reset() { sqlite3_reset(statement_.get()); }

std::int64_t Query::integer(int column) const { return sqlite3_column_int64(statement_.get(), column); }

double Query::real(int column) const { return sqlite3_column_double(statement_.get(), column); }

bool Query::isNull(int column) const { return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL; }

std::string Query::text(int column) const { return columnText(statement_.get(), column); }

Transaction::Transaction(Connection& connection, Kind kind) : connection_(connection) {
  connection_.exec(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

// ROLLBACK's own result is ignored, so this destructor adds no second error while an exception
// unwinds.
Transaction::~Transaction() {
  if (open_) sqlite3_exec(connection_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

// open_ is cleared only after COMMIT succeeds. If COMMIT throws, the destructor still rolls back.
void Transaction::commit() {
  connection_.exec("COMMIT");
  open_ = false;
}

}  // namespace sqlite
