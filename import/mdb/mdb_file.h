#pragma once
// Reading every table of a Jet 3 / Jet 4 file through libmdb. Only the import helper process
// and the bank keepers' tools link this: libmdb must never run inside the exam program.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bank/jet_types.h"

namespace bank::mdb {

struct Column {
  std::string name;
  JetType type;
};

class MdbError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Called once per user table, then once per row. The row's values are in column order. OLE
// objects are not read (following their chains is libmdb's riskiest path) and come out as NULL;
// the types Value has no alternative for come out as text, as libmdb prints them.
struct TableVisitor {
  std::function<void(const std::string& table, const std::vector<Column>& columns)> onTable;
  std::function<void(const std::vector<Value>& row)> onRow;
};

// libmdb reads MDBPATH, MDBICONV and MDB_JET3_CHARSET inside mdb_open: a user's MDBPATH can send
// its file lookup into an endless loop, and the others change how text is decoded. This sets
// them as the reader needs them (Jet 3 banks were written on GBK systems), touching only those
// that differ, so that a program that calls it before it starts threads changes nothing later.
// readAllTables calls it.
void cleanLibmdbEnvironment();

// Reads every user table. Throws MdbError when the file cannot be opened or is not a Jet file.
// Jet 3 text is decoded as GBK (code page 936) whatever the environment says.
void readAllTables(const std::string& path, const TableVisitor& visitor);

// Whether a table, by its name, is to be read.
using TableFilter = std::function<bool(const std::string& table)>;

// As readAllTables, but only the user tables `wanted` takes: the others' definitions and rows
// are never read.
void readTables(const std::string& path, const TableFilter& wanted, const TableVisitor& visitor);

}  // namespace bank::mdb
