#pragma once
#include <memory>
#include <string_view>

#include "bank/query_result.h"

struct sqlite3_stmt;

namespace bank {

class BankImage;

// Runs one statement of the system's Jet SQL on an imported bank. Throws QueryError with a
// description when the statement is not understood, names a table or field the bank lacks, or
// SQLite fails.
std::unique_ptr<QueryResult> runJetQuery(const BankImage& image, std::string_view sql);

// The value in a column of the statement's current row, as the bank's queries give it.
mdb::Value columnValue(sqlite3_stmt* statement, int column);

}  // namespace bank
