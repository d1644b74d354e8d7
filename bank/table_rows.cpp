/*
 * Builds one SELECT over the requested columns and steps it in rowid order. Each row's values go
 * to the callback in a single vector that is reused.
 */
#include "bank/table_rows.h"

#include <sqlite3.h>

#include <string>
#include <vector>

#include "bank/bank_errors.h"
#include "bank/bank_image.h"
#include "bank/image_rows.h"
#include "sqlite/handles.h"

namespace bank {

void forEachRow(const BankImage& image, const JetTable& table, std::span<const JetColumn* const> columns,
                const std::function<void(std::span<const Value> row)>& onRow) {
  std::string list;
  // A null column is written as a literal NULL so the positions stay aligned: {a, null} gives "a,
  // NULL".
  for (const JetColumn* column : columns) list += (list.empty() ? "" : ", ") + (column ? column->sqlName : "NULL");
  const sqlite::Statement rows =
      sqlite::prepareStatement<QueryError>(image.db(), "SELECT " + list + " FROM " + table.sqlName + " ORDER BY rowid");
  // The vector is overwritten for each row, so the span onRow gets holds only during that call.
  std::vector<Value> row(columns.size());
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = columnValue(rows.get(), static_cast<int>(i));
    onRow(row);
  }
  // The loop stops on any result other than SQLITE_ROW, and only SQLITE_DONE is a normal end.
  if (step != SQLITE_DONE) throw QueryError(table.name + ": " + sqlite3_errmsg(image.db()));
}

}  // namespace bank
