#include "bank/bank_image.h"

#include <sqlite3.h>

#include "bank/bank_errors.h"
#include "bank/image_frame.h"
#include "bank/image_schema.h"
#include "bank/jet_name.h"
#include "bank/jet_rnd.h"
#include "sqlite/handles.h"

namespace bank {
namespace {

// Whatever is wrong with the helper's answer, or with SQLite set up to read it, the import that
// brought it failed: importBank says so in its own words.
void check(sqlite3* db, int result, const char* what) {
  if (result != SQLITE_OK) throw DamagedBank(std::string("SQLite cannot ") + what + ": " + sqlite3_errmsg(db));
}

// Rnd(x) of a fresh Jet session: for a negative x exactly Jet's value, for the others Jet's
// first value, so that every call is a pure function of x.
void sqlRnd(sqlite3_context* context, int, sqlite3_value** arguments) {
  if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  JetRnd rnd;
  if (const auto value = rnd.next(sqlite3_value_double(arguments[0]))) {
    sqlite3_result_double(context, *value);
  } else {
    sqlite3_result_error(context, "Overflow: the argument of Rnd does not fit a Single.", -1);
  }
}

}  // namespace

const JetColumn* JetTable::findColumn(std::string_view jetName) const {
  for (const JetColumn& column : columns)
    if (jetNamesEqual(column.name, jetName)) return &column;
  return nullptr;
}

BankImage::BankImage(std::vector<unsigned char> frame)
    : frame_(std::move(frame)), db_(sqlite::openMemoryDatabase<DamagedBank>()) {
  const std::span<const unsigned char> image = imageInFrame(frame_);
  const auto size = static_cast<sqlite3_int64>(image.size());
  if (sqlite3_deserialize(db(), "main", const_cast<unsigned char*>(image.data()), size, size,
                          SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
    throw DamagedBank(sqlite3_errmsg(db()));
  configure();
  checkObjects();
  loadTables();
}

BankImage::~BankImage() = default;

// The image comes out of a process that parsed an untrusted file, so it is read as untrusted
// too: no schema-defined code runs, and damaged pages are detected rather than followed.
void BankImage::configure() {
  for (const int option : {SQLITE_DBCONFIG_DEFENSIVE, SQLITE_DBCONFIG_TRUSTED_SCHEMA, SQLITE_DBCONFIG_ENABLE_TRIGGER,
                           SQLITE_DBCONFIG_ENABLE_VIEW}) {
    const int on = option == SQLITE_DBCONFIG_DEFENSIVE ? 1 : 0;
    int now = -1;
    check(db(), sqlite3_db_config(db(), option, on, &now), "guard the image");
    if (now != on) throw DamagedBank("SQLite did not take a setting that guards the image");
  }
  check(db(), sqlite3_exec(db(), "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr), "check cell sizes");
  check(db(),
        sqlite3_create_function_v2(db(), "Rnd", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                   sqlRnd, nullptr, nullptr, nullptr),
        "register Rnd");
}

void BankImage::checkObjects() const {
  const sqlite::Statement strays = sqlite::prepareStatement<DamagedBank>(
      db(),
      "SELECT count(*) FROM sqlite_schema WHERE NOT (type = 'table' AND (name IN ('jet_tables', 'jet_columns') OR"
      " (name GLOB 't[0-9]*' AND name NOT GLOB 't*[^0-9]*'))) AND name NOT GLOB 'sqlite_autoindex_jet_*'");
  if (sqlite3_step(strays.get()) != SQLITE_ROW) throw DamagedBank(sqlite3_errmsg(db()));
  if (sqlite3_column_int64(strays.get(), 0) != 0) throw DamagedBank("the image holds objects that are not bank tables");
}

void BankImage::loadTables() {
  const sqlite::Statement tables = sqlite::prepareStatement<DamagedBank>(db(), "SELECT ordinal, name FROM jet_tables ORDER BY ordinal");
  const sqlite::Statement columns = sqlite::prepareStatement<DamagedBank>(
      db(), "SELECT ordinal, name, jet_type FROM jet_columns WHERE table_ordinal = ?1 ORDER BY ordinal");
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(tables.get())) == SQLITE_ROW) {
    const sqlite3_int64 ordinal = sqlite3_column_int64(tables.get(), 0);
    JetTable table{sqlite::columnText(tables.get(), 1), image_schema::tableName(static_cast<std::size_t>(ordinal)), {}};
    sqlite3_reset(columns.get());
    sqlite3_bind_int64(columns.get(), 1, ordinal);
    int columnStep = SQLITE_ROW;
    while ((columnStep = sqlite3_step(columns.get())) == SQLITE_ROW) {
      const sqlite3_int64 column = sqlite3_column_int64(columns.get(), 0);
      table.columns.push_back({sqlite::columnText(columns.get(), 1),
                               static_cast<JetType>(sqlite3_column_int(columns.get(), 2)),
                               image_schema::columnName(static_cast<std::size_t>(column))});
    }
    if (columnStep != SQLITE_DONE) throw DamagedBank(sqlite3_errmsg(db()));
    tables_.push_back(std::move(table));
  }
  if (step != SQLITE_DONE) throw DamagedBank(sqlite3_errmsg(db()));
}

const JetTable* BankImage::findTable(std::string_view jetName) const {
  for (const JetTable& table : tables_)
    if (jetNamesEqual(table.name, jetName)) return &table;
  return nullptr;
}

}  // namespace bank
