/*
 * Runs one parsed statement of Jet SQL as SQLite on a bank image's database and copies every row
 * into a QueryResult. runJetQuery parses the text into either a plain table scan or a list of
 * random blocks. A scan selects every column of one table. Blocks each run their own random pick
 * and append to one shared result, whose columns come from the first block's table. Values leave
 * SQLite through columnValue. An unknown table or field, a column count that differs between
 * blocks, or an SQLite failure becomes a QueryError.
 */
#include "bank/query_runner.h"

#include <sqlite3.h>

#include "bank/bank_errors.h"
#include "bank/bank_image.h"
#include "bank/jet_query.h"
#include "bank/sqlite_statement.h"

namespace bank {
namespace {

// A table that exists but has no columns is refused as well, since an empty select list would give
// "SELECT  FROM ...", which SQLite rejects.
const JetTable& tableNamed(const BankImage& image, const std::string& name) {
  const JetTable* table = image.findTable(name);
  if (!table)
    throw QueryError("The database cannot find the input table or query '" + name +
                     "'. Make sure it exists and that its name is spelled correctly.");
  if (table->columns.empty()) throw QueryError("The table '" + name + "' has no fields.");
  return *table;
}

const JetColumn& fieldNamed(const JetTable& table, const std::string& name) {
  const JetColumn* column = table.findColumn(name);
  if (!column) throw QueryError("The table '" + table.name + "' has no field '" + name + "'.");
  return *column;
}

// Joins the columns' SQL names with ", " in the table's order, each with the qualifier in front:
// columns a and b with "row." give "row.a, row.b". resultColumns walks the same order, so the i-th
// cell of a row belongs to the i-th result column.
std::string selectList(const JetTable& table, const std::string& qualifier = "") {
  std::string list;
  for (const JetColumn& column : table.columns) list += (list.empty() ? "" : ", ") + qualifier + column.sqlName;
  return list;
}

std::vector<QueryResult::Column> resultColumns(const JetTable& table) {
  std::vector<QueryResult::Column> columns;
  for (const JetColumn& column : table.columns) columns.push_back({column.name, column.type});
  return columns;
}


// Rows already appended stay in result when a later step fails. Any step result other than
// SQLITE_DONE throws with SQLite's current message for the database.
void appendRows(sqlite3* db, sqlite3_stmt* statement, QueryResult& result) {
  const int columns = sqlite3_column_count(statement);
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    std::vector<mdb::Value> row;
    row.reserve(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i) row.push_back(columnValue(statement, i));
    result.appendRow(std::move(row));
  }
  if (step != SQLITE_DONE) throw QueryError(sqlite3_errmsg(db));
}

std::unique_ptr<QueryResult> runScan(const BankImage& image, const TableScan& scan) {
  const JetTable& table = tableNamed(image, scan.table);
  auto result = std::make_unique<QueryResult>(resultColumns(table));
  const Statement statement =
      prepareStatement<QueryError>(image.db(), "SELECT " + selectList(table) + " FROM " + table.sqlName);
  appendRows(image.db(), statement.get(), *result);
  return result;
}

// SQLite allows no ORDER BY or LIMIT inside a compound select's members and leaves the order of
// a compound's rows open, so each block is a statement of its own and the blocks are appended in
// query order. The block's rows are picked by rowid and key alone and fetched afterwards, so
// that the sort never carries the long text fields of the rows it drops.
void appendBlock(const BankImage& image, const RandomBlock& block, QueryResult& result) {
  const JetTable& table = tableNamed(image, block.table);
  if (table.columns.size() != result.columns().size())
    throw QueryError("The number of columns in the two selected tables or queries of a union query do not match.");
  const std::string& filter = fieldNamed(table, block.filterField).sqlName;
  const std::string& key = fieldNamed(table, block.keyField).sqlName;
  // With seed 5 and key 3, SeedMinusField gives Rnd(5 - 3) = Rnd(2), and the other form gives
  // Rnd(-(3 + 5)) = Rnd(-8).
  const std::string argument = block.keyForm == RndKeyForm::SeedMinusField ? "?2 - " + key : "-(" + key + " + ?2)";
  // The inner select keeps the first ?3 rows by rnd_key, with the key breaking ties. The outer
  // join fetches those rows whole by rowid and sorts them again, because the join itself promises
  // no order.
  const Statement statement = prepareStatement<QueryError>(
      image.db(), "SELECT " + selectList(table, "row.") + " FROM (SELECT rowid AS picked, Rnd(" + argument + ") AS rnd_key, " + key +
                      " AS tie FROM " + table.sqlName + " WHERE " + filter + " = ?1 ORDER BY rnd_key, tie LIMIT ?3)" +
                      " CROSS JOIN " + table.sqlName + " AS row ON row.rowid = picked ORDER BY rnd_key, tie");
  // The numbers match the placeholders: ?1 is the filter value, ?2 the seed and ?3 the row count.
  sqlite3_bind_int64(statement.get(), 1, block.filterValue);
  sqlite3_bind_double(statement.get(), 2, block.seed);
  sqlite3_bind_int64(statement.get(), 3, block.top);
  appendRows(image.db(), statement.get(), result);
}

std::unique_ptr<QueryResult> runBlocks(const BankImage& image, const RandomBlocks& blocks) {
  // The result takes its columns from the first block's table; appendBlock then holds every block,
  // the first included, to that column count.
  auto result = std::make_unique<QueryResult>(resultColumns(tableNamed(image, blocks.front().table)));
  for (const RandomBlock& block : blocks) appendBlock(image, block, *result);
  return result;
}

}  // namespace

// Integers stay 64-bit, reals stay doubles and NULL becomes monostate. Anything else, text or
// blob, is copied as a string of sqlite3_column_bytes bytes, so zero bytes inside it are kept; a
// null text pointer gives an empty string.
mdb::Value columnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return std::int64_t{sqlite3_column_int64(statement, column)};
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
      return std::monostate{};
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                  : std::string();
    }
  }
}

std::unique_ptr<QueryResult> runJetQuery(const BankImage& image, std::string_view sql) {
  const JetQuery query = parseJetQuery(sql);
  // Any parse that is not a TableScan is taken to be RandomBlocks.
  if (const auto* scan = std::get_if<TableScan>(&query)) return runScan(image, *scan);
  return runBlocks(image, std::get<RandomBlocks>(query));
}

}  // namespace bank
