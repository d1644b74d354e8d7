#pragma once
// The only way to the question bank: one connection and one record set that holds one query
// result at a time. The .mdb file is read by a separate helper process (libmdb must never run
// inside the program) into an in-memory SQLite database, on which the Jet SQL runs.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "bank/import_prefetch.h"
#include "bank/paper.h"

namespace bank {

class ErrorReporter;
class BankImage;       // one imported bank: an in-memory SQLite database plus the Jet column types
class ImportCache;     // keeps imported banks while the file's size and mtime stay the same
class QueryResult;
class StopSignal;

// Where the import helper lives and its budgets for an empty file; each budget grows with the
// size of the file it reads (importBudget).
struct ImportLimits {
  std::string helperPath;  // empty: the running program's own (importHelperPath)
  std::uint64_t memoryBytes = 256ull << 20;
  int wallMilliseconds = 1500;

  bool operator==(const ImportLimits&) const = default;
};

// 数据库连接1
class Connection {
 public:
  explicit Connection(ImportLimits limits = {});
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Closes an open connection first. Fails without any message: a failed open leaves the
  // connection closed, and why is kept for lastError().
  void openConnection(const std::string& path, const std::string& password);
  // The next openConnection uses this import, begun earlier, in place of running the helper
  // itself when it can (see ImportPrefetch::take); it is dropped after that open either way.
  void usePrefetch(ImportPrefetch prefetch);
  // Safe from any thread while openConnection runs on another: kills the import helper that open
  // runs, and the open fails with PaperError::Kind::Stopped. An import begun earlier and handed
  // over by usePrefetch has a cancel of its own.
  void stopImport();
  bool isOpen() const;
  const std::string& lastError() const;
  // What kind of failure lastError() describes; meaningless while the connection is open.
  PaperError::Kind lastErrorKind() const;
  std::shared_ptr<const BankImage> image() const;

 private:
  ImportLimits limits_;
  std::unique_ptr<ImportCache> cache_;
  ImportPrefetch prefetch_;
  std::unique_ptr<StopSignal> stop_;
  std::shared_ptr<const BankImage> image_;
  std::string lastError_;
  PaperError::Kind lastErrorKind_ = PaperError::Kind::NotFound;
};

// 记录集1
class RecordSet {
 public:
  explicit RecordSet(ErrorReporter& reporter);
  ~RecordSet();
  RecordSet(const RecordSet&) = delete;
  RecordSet& operator=(const RecordSet&) = delete;

  void bindRecordSet(Connection& connection);
  // kind 1: the text is an SQL statement. A failed query shows one message box through the
  // reporter and leaves no result open.
  void openQuery(const std::string& sql, int kind = 1);

  std::int32_t recordCount() const;  // -1 with no result open
  void moveTo(std::int32_t position);
  std::string readText(std::string_view field) const;
  void readInteger(std::string_view field, std::int32_t& value) const;
  double readDateTime(std::string_view field) const;

 private:
  ErrorReporter& reporter_;
  Connection* connection_ = nullptr;
  std::unique_ptr<QueryResult> result_;
  std::int64_t current_ = 0;
};

}  // namespace bank
