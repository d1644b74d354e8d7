#pragma once
// Reading every table of a Jet 3 / Jet 4 file through libmdb. Only the import helper process
// and the bank keepers' tools link this: libmdb must never run inside the exam program.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace bank::mdb {

// libmdb's column type codes (MDB_BYTE 0x02, MDB_INT 0x03, MDB_LONGINT 0x04, MDB_DOUBLE 0x07,
// MDB_DATETIME 0x08, MDB_TEXT 0x0A, MDB_MEMO 0x0C, ...).
enum class JetType : std::uint8_t {
  Boolean = 0x01, Byte = 0x02, Integer = 0x03, LongInteger = 0x04, Money = 0x05,
  Float = 0x06, Double = 0x07, DateTime = 0x08, Binary = 0x09, Text = 0x0A,
  Ole = 0x0B, Memo = 0x0C, Guid = 0x0F, Numeric = 0x10,
};

struct Column {
  std::string name;
  JetType type;
};

// NULL, an integer (Byte/Integer/Long/Boolean), a double (Double/Float, and Date/Time as the
// raw OLE day count), or UTF-8 text (Text/Memo, other types as libmdb prints them). OLE objects
// are not read (following their chains is libmdb's riskiest path) and come out as NULL.
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

class MdbError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Called once per user table, then once per row. The row's values are in column order.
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
