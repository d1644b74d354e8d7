#pragma once
// One imported bank: a read-only in-memory SQLite database deserialised from the helper's
// answer, with Jet's Rnd registered, and the Jet names and column types of its tables.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bank/mdb/mdb_file.h"
#include "bank/sqlite_statement.h"

namespace bank {

struct JetColumn {
  std::string name;
  mdb::JetType type;
  std::string sqlName;
};

struct JetTable {
  std::string name;
  std::string sqlName;
  std::vector<JetColumn> columns;

  const JetColumn* findColumn(std::string_view jetName) const;
};

class BankImage {
 public:
  // Takes the helper's whole answer (the framed image). Throws OpenError when it is malformed.
  explicit BankImage(std::vector<unsigned char> frame);
  ~BankImage();
  BankImage(const BankImage&) = delete;
  BankImage& operator=(const BankImage&) = delete;

  sqlite3* db() const { return db_.get(); }
  const JetTable* findTable(std::string_view jetName) const;
  const std::vector<JetTable>& tables() const { return tables_; }  // in the file's order

 private:
  void configure();
  void checkObjects() const;
  void loadTables();

  std::vector<unsigned char> frame_;  // SQLite reads the image in place, so it outlives db_
  Database db_;
  std::vector<JetTable> tables_;
};

}  // namespace bank
