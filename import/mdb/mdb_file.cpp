#include "import/mdb/mdb_file.h"

// Debian 12's libmdb 1.0.0 header includes glib inside its extern "C" block, which breaks C++
// unless glib has been included first.
#include <glib.h>
#include <mdbtools.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bank/bank_errors.h"
#include "bank/bank_file_check.h"
#include "bank/bank_problems.h"
#include "bank/jet_name.h"

namespace bank::mdb {
namespace {

constexpr int kMemoHeaderSize = 12;
constexpr int kRowOffsetMask = 0x1fff;

// Keeps files that are no database, or obviously cut, away from libmdb.
void checkFile(const std::string& path) {
  try {
    checkBankFile(path);
  } catch (const OpenError& e) {
    throw MdbError(e.what());
  }
}

void setVariable(const char* name, const char* value) {
  const char* current = std::getenv(name);
  if (current == nullptr || std::strcmp(current, value) != 0) setenv(name, value, 1);
}

struct HandleCloser {
  void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
using Handle = std::unique_ptr<MdbHandle, HandleCloser>;

struct TableFreer {
  void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using TablePtr = std::unique_ptr<MdbTableDef, TableFreer>;

MdbColumn* columnAt(MdbTableDef* table, unsigned i) {
  return static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
}

// How a column's value is taken out of the current row.
enum class Access { RawFixed, Text, Printed, Skipped };

Access accessFor(int colType) {
  switch (colType) {
    case MDB_BOOL: case MDB_BYTE: case MDB_INT: case MDB_LONGINT:
    case MDB_FLOAT: case MDB_DOUBLE: case MDB_DATETIME:
      return Access::RawFixed;
    case MDB_TEXT: case MDB_MEMO:
      return Access::Text;
    case MDB_OLE:
      return Access::Skipped;  // OLE chains are not needed and are libmdb's riskiest path
    default:
      return Access::Printed;
  }
}

Value rawFixedValue(MdbHandle* mdb, const MdbColumn* c) {
  // For Boolean, libmdb leaves the inverted null-mask bit (the value) in cur_value_len.
  if (c->col_type == MDB_BOOL) return std::int64_t{c->cur_value_len == 0 ? 1 : 0};
  if (c->cur_value_len == 0) return std::monostate{};
  void* buf = mdb->pg_buf;
  const int at = c->cur_value_start;
  switch (c->col_type) {
    case MDB_BYTE: return std::int64_t{mdb_get_byte(buf, at)};
    case MDB_INT: return std::int64_t{static_cast<std::int16_t>(mdb_get_int16(buf, at))};
    case MDB_LONGINT: return std::int64_t{static_cast<std::int32_t>(mdb_get_int32(buf, at))};
    case MDB_FLOAT: return double{mdb_get_single(buf, at)};
    default: return mdb_get_double(buf, at);
  }
}

// Each bound column needs a buffer of the handle's bind size, and libmdb cuts longer texts off
// silently. Memos are the only values that can exceed the default, so their stored lengths are
// measured first (cheap: nothing is converted while no column is bound).
std::size_t bindSizeFor(MdbHandle* mdb, MdbTableDef* table) {
  std::vector<MdbColumn*> memos;
  for (unsigned i = 0; i < table->num_cols; ++i) {
    if (columnAt(table, i)->col_type == MDB_MEMO) memos.push_back(columnAt(table, i));
  }
  std::size_t longest = 0;
  if (!memos.empty()) {
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
      for (const MdbColumn* c : memos) {
        if (c->cur_value_len < kMemoHeaderSize) continue;
        longest = std::max<std::size_t>(longest, mdb_get_int32(mdb->pg_buf, c->cur_value_start) & 0xffffff);
      }
    }
  }
  // A stored byte becomes at most two UTF-8 bytes (compressed Latin-1 text); two stored bytes at
  // most three.
  return std::max<std::size_t>(MDB_BIND_SIZE, 2 * longest + 16);
}

class RowReader {
 public:
  RowReader(MdbHandle* mdb, MdbTableDef* table) : mdb_(mdb), table_(table) {
    mdb_set_bind_size(mdb, bindSizeFor(mdb, table));
    for (unsigned i = 0; i < table->num_cols; ++i) {
      MdbColumn* c = columnAt(table, i);
      access_.push_back(accessFor(c->col_type));
      if (access_.back() == Access::Text || access_.back() == Access::Printed) {
        buffers_.emplace_back(mdb->bind_size);
        lengths_.push_back(0);
        slot_.push_back(buffers_.size() - 1);
      } else {
        slot_.push_back(0);
      }
    }
    // Bound only once every buffer exists: the vectors above must not move afterwards.
    for (unsigned i = 0; i < table->num_cols; ++i) {
      if (access_[i] != Access::Text && access_[i] != Access::Printed) continue;
      mdb_bind_column(table, static_cast<int>(i) + 1, buffers_[slot_[i]].data(), &lengths_[slot_[i]]);
    }
    fields_.resize(table->num_cols);
  }

  void readAll(const TableVisitor& visitor) {
    std::vector<Value> row(table_->num_cols);
    mdb_rewind_table(table_);
    while (mdb_fetch_row(table_)) {
      cracked_ = false;
      for (unsigned i = 0; i < table_->num_cols; ++i) row[i] = valueOf(i);
      visitor.onRow(row);
    }
  }

 private:
  Value valueOf(unsigned i) {
    switch (access_[i]) {
      case Access::RawFixed: return rawFixedValue(mdb_, columnAt(table_, i));
      case Access::Skipped: return std::monostate{};
      case Access::Text: {
        const int len = lengths_[slot_[i]];
        if (len > 0) return std::string(buffers_[slot_[i]].data(), static_cast<std::size_t>(len));
        return isNull(i) ? Value{} : Value{std::string()};
      }
      case Access::Printed: break;
    }
    if (columnAt(table_, i)->cur_value_len == 0) return std::monostate{};
    return std::string(buffers_[slot_[i]].data(), static_cast<std::size_t>(lengths_[slot_[i]]));
  }

  // The bind API gives NULL and the empty text alike; the row's null mask tells them apart.
  // Decoding the row again is only worth it for the rare empty value.
  bool isNull(unsigned i) {
    if (!cracked_) {
      int start = 0;
      std::size_t size = 0;
      if (mdb_find_row(mdb_, static_cast<int>(table_->cur_row) - 1, &start, &size) != 0 ||
          mdb_crack_row(table_, start & kRowOffsetMask, size, fields_.data()) < 0) {
        throw MdbError(std::string("cannot decode a row of table ") + table_->name);
      }
      cracked_ = true;
    }
    return fields_[i].is_null != 0;
  }

  MdbHandle* mdb_;
  MdbTableDef* table_;
  std::vector<Access> access_;
  std::vector<std::vector<char>> buffers_;
  std::vector<int> lengths_;
  std::vector<std::size_t> slot_;
  std::vector<MdbField> fields_;
  bool cracked_ = false;
};

std::vector<Column> columnsOf(MdbTableDef* table) {
  std::vector<Column> columns;
  for (unsigned i = 0; i < table->num_cols; ++i) {
    const MdbColumn* c = columnAt(table, i);
    columns.push_back(Column{c->name, static_cast<JetType>(c->col_type)});
  }
  return columns;
}

void readTable(MdbCatalogEntry* entry, const TableVisitor& visitor) {
  TablePtr table(mdb_read_table(entry));
  if (!table) throw MdbError(std::string("cannot read the definition of table ") + entry->object_name);
  // Must follow mdb_read_table at once: it parses the definition still in the page buffer.
  if (!mdb_read_columns(table.get())) {
    throw MdbError(std::string("cannot read the columns of table ") + entry->object_name);
  }
  visitor.onTable(entry->object_name, columnsOf(table.get()));
  RowReader(entry->mdb, table.get()).readAll(visitor);
}

constexpr unsigned long kCatalogDefinitionPage = 2;  // MSysObjects' table definition, in every Jet file

// libmdb skips the catalog's pages and rows it cannot read without a word, so a damaged catalog
// would read as one that lacks tables. Every row the catalog's definition counts must come back;
// more rows than it counts are not held against a file, whose count may lag behind.
void checkCatalogReadsThrough(MdbHandle* mdb, const std::string& path) {
  MdbCatalogEntry entry{};
  entry.mdb = mdb;
  entry.object_type = MDB_TABLE;
  entry.table_pg = kCatalogDefinitionPage;
  std::strcpy(entry.object_name, "MSysObjects");
  TablePtr table(mdb_read_table(&entry));
  if (!table || !mdb_read_columns(table.get())) throw MdbError(path + ": " + kDamagedCatalog);
  unsigned rows = 0;
  mdb_rewind_table(table.get());
  while (mdb_fetch_row(table.get())) ++rows;
  if (rows < table->num_rows) throw MdbError(path + ": " + kDamagedCatalog);
}

// Two tables of one name (as Jet compares names) cannot be told apart: a damaged catalog page
// listed one twice.
void checkNamesUnique(const std::vector<MdbCatalogEntry*>& tables, const std::string& path) {
  for (std::size_t i = 0; i < tables.size(); ++i)
    for (std::size_t k = 0; k < i; ++k)
      if (jetNamesEqual(tables[i]->object_name, tables[k]->object_name))
        throw MdbError(path + ": " + twiceListedTable(tables[i]->object_name));
}

}  // namespace

void cleanLibmdbEnvironment() {
  if (std::getenv("MDBPATH") != nullptr) unsetenv("MDBPATH");
  setVariable("MDBICONV", "UTF-8");
  setVariable("MDB_JET3_CHARSET", "CP936");
}

void readAllTables(const std::string& path, const TableVisitor& visitor) {
  readTables(path, [](const std::string&) { return true; }, visitor);
}

void readTables(const std::string& path, const TableFilter& wanted, const TableVisitor& visitor) {
  checkFile(path);
  cleanLibmdbEnvironment();
  Handle mdb(mdb_open(path.c_str(), MDB_NOFLAGS));
  if (!mdb) throw MdbError(path + ": libmdb cannot open the file");
  mdb_set_date_fmt(mdb.get(), "%Y-%m-%d %H:%M:%S");
  if (!mdb_read_catalog(mdb.get(), MDB_TABLE)) throw MdbError(path + ": " + kDamagedCatalog);
  checkCatalogReadsThrough(mdb.get(), path);

  // Entries are collected first: reading a table must not disturb the catalog being walked.
  std::vector<MdbCatalogEntry*> tables;
  for (unsigned i = 0; i < mdb->num_catalog; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
    if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry)) tables.push_back(entry);
  }
  checkNamesUnique(tables, path);
  std::erase_if(tables, [&](const MdbCatalogEntry* entry) { return !wanted(entry->object_name); });
  for (MdbCatalogEntry* entry : tables) readTable(entry, visitor);
}

}  // namespace bank::mdb
