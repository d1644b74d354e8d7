#pragma once
// A table of an imported bank read row by row, for the readers that go through whole tables
// (exam-bank check and dump) rather than draw a paper.

#include <functional>
#include <span>

#include "bank/jet_types.h"

namespace bank {

class BankImage;
struct JetColumn;
struct JetTable;

// Calls onRow for each row of `table` in the file's order with the values of `columns`, in their
// order; a null entry stands for a column the table lacks and gives NULL. The values are as
// stored: Currency and Decimal, which libmdb prints, as text. Throws QueryError when SQLite fails.
void forEachRow(const BankImage& image, const JetTable& table, std::span<const JetColumn* const> columns,
                const std::function<void(std::span<const Value> row)>& onRow);

}  // namespace bank
