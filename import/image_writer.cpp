/*
 * An ImageWriter keeps an in-memory SQLite database inside one open transaction. addTable records
 * a table and its columns in the side tables, creates a table for its rows and prepares their
 * insert; addRow binds a row to that insert and runs it. finish commits and hands out the database
 * bytes with a frame header. Calls go in order: the constructor, addTable before that table's
 * rows, then finish once.
 */
#include "import/image_writer.h"

#include <sqlite3.h>

#include <stdexcept>

#include "bank/image_frame.h"
#include "bank/image_schema.h"
#include "sqlite/handles.h"

namespace bank {
namespace {

// Declared column affinities, so that a comparison in the paper query converts as Jet would
// (a number stored in a Text field still equals the number).
const char* affinity(JetType type) {
  switch (type) {
    case JetType::Boolean:
    case JetType::Byte:
    case JetType::Integer:
    case JetType::LongInteger:
      return " INTEGER";
    case JetType::Float:
    case JetType::Double:
    case JetType::DateTime:
      return " REAL";
    case JetType::Text:
    case JetType::Memo:
      return " TEXT";
    // A column with no declared type gets no affinity, so its values are stored as they were
    // bound.
    default:
      return "";
  }
}

}  // namespace

ImageWriter::ImageWriter() : db_(sqlite::openMemoryDatabase<std::runtime_error>()) {
  // An empty resizeable image keeps the whole database in one buffer, which finish() then
  // hands out without copying it.
  if (sqlite3_deserialize(db(), "main", nullptr, 0, 0, SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
      SQLITE_OK)
    throw std::runtime_error("SQLite: " + std::string(sqlite3_errmsg(db())));
  // No journal or syncing is kept for a database that lives only in memory. BEGIN opens the single
  // transaction that finish() commits, so rows are not committed one at a time.
  exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;");
  exec(image_schema::kCreateSideTables);
}

ImageWriter::~ImageWriter() = default;

void ImageWriter::exec(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    // The message from sqlite3_exec is preferred, with the connection's message as the fallback.
    // It is copied before being freed.
    const std::string text = message ? message : sqlite3_errmsg(db());
    sqlite3_free(message);
    throw std::runtime_error("SQLite: " + text);
  }
}

// Resetting insert_ drops the previous table's statement; until the next addTable, addRow throws.
void ImageWriter::finishTable() { insert_.reset(); }

void ImageWriter::step(sqlite3_stmt* statement) {
  // Any result other than SQLITE_DONE counts as a failure. The reset lets the same statement be
  // rebound and run for the next row.
  if (sqlite3_step(statement) != SQLITE_DONE) throw std::runtime_error("SQLite: " + std::string(sqlite3_errmsg(db())));
  sqlite3_reset(statement);
}

void ImageWriter::addTable(const std::string& name, const std::vector<mdb::Column>& columns) {
  finishTable();
  if (columns.empty()) throw std::runtime_error("the table '" + name + "' has no columns");
  // Tables are numbered from 0 in the order they are added. The number names both the image table
  // and its rows in the side tables.
  const std::size_t ordinal = tables_++;
  columns_ = columns.size();

  const sqlite::Statement table = sqlite::prepareStatement<std::runtime_error>(db(), "INSERT INTO jet_tables VALUES(?1, ?2)");
  sqlite3_bind_int64(table.get(), 1, static_cast<sqlite3_int64>(ordinal));
  // SQLITE_STATIC means the text is not copied, so name must stay valid until step runs, which
  // happens within this call.
  sqlite3_bind_text(table.get(), 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
  step(table.get());

  std::string create = "CREATE TABLE " + image_schema::tableName(ordinal) + "(";
  std::string insert = "INSERT INTO " + image_schema::tableName(ordinal) + " VALUES(";
  const sqlite::Statement column = sqlite::prepareStatement<std::runtime_error>(db(), "INSERT INTO jet_columns VALUES(?1, ?2, ?3, ?4)");
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // Example: a Long Integer column and a Text column give "(<column 0> INTEGER, <column 1>
    // TEXT)" and "VALUES(?, ?)".
    create += (i ? ", " : "") + image_schema::columnName(i) + affinity(columns[i].type);
    insert += i ? ", ?" : "?";
    sqlite3_bind_int64(column.get(), 1, static_cast<sqlite3_int64>(ordinal));
    sqlite3_bind_int64(column.get(), 2, static_cast<sqlite3_int64>(i));
    sqlite3_bind_text(column.get(), 3, columns[i].name.data(), static_cast<int>(columns[i].name.size()), SQLITE_STATIC);
    sqlite3_bind_int(column.get(), 4, static_cast<int>(columns[i].type));
    step(column.get());
  }
  exec(create + ")");
  // The insert is prepared only after the CREATE has run, because preparing needs the table to
  // exist.
  insert_ = sqlite::prepareStatement<std::runtime_error>(db(), insert + ")");
}

void ImageWriter::addRow(std::span<const FieldView> row) {
  // A row that comes before any table has no insert_, and a row whose value count differs from the
  // last table's columns is refused.
  if (!insert_ || row.size() != columns_) throw std::runtime_error("a row does not match its table's columns");
  for (std::size_t i = 0; i < row.size(); ++i) {
    const int index = static_cast<int>(i + 1);
    if (const auto* integer = std::get_if<std::int64_t>(&row[i])) {
      sqlite3_bind_int64(insert_.get(), index, *integer);
    } else if (const auto* real = std::get_if<double>(&row[i])) {
      sqlite3_bind_double(insert_.get(), index, *real);
    } else if (const auto* text = std::get_if<std::string_view>(&row[i])) {
      // The view points into the reader's batch; step runs before addRow returns, while the view
      // is still valid.
      sqlite3_bind_text(insert_.get(), index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else {
      sqlite3_bind_null(insert_.get(), index);
    }
  }
  step(insert_.get());
}

RowSink ImageWriter::sink() {
  return {[this](const std::string& name, const std::vector<mdb::Column>& columns) { addTable(name, columns); },
          [this](std::span<const FieldView> row) { addRow(row); }};
}

ImageWriter::Frame ImageWriter::finish() {
  // The pending insert statement is dropped before COMMIT.
  finishTable();
  exec("COMMIT");
  sqlite3_int64 size = 0;
  // NOCOPY returns the database's own buffer, which the constructor's deserialize kept in one
  // piece. The bytes stay owned by db_, so they are valid only while the writer lives.
  const unsigned char* bytes = sqlite3_serialize(db(), "main", &size, SQLITE_SERIALIZE_NOCOPY);
  if (!bytes) throw std::runtime_error("SQLite could not serialise the database");
  return {imageFrameHeader(static_cast<std::uint64_t>(size)), {bytes, static_cast<std::size_t>(size)}};
}

}  // namespace bank
