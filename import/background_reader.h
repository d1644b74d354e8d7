#pragma once
// Overlaps reading a bank with writing its image: the reader runs on a thread of its own and
// hands tables and rows over in batches, and the sink sees them on the calling thread in the
// order they were read. On a machine with two cores this hides most of the SQLite work behind
// libmdb's. Rows cross between the threads packed into one buffer per batch, so that handing
// them over costs no allocation per value.

#include <functional>
#include <span>
#include <string_view>
#include <variant>

#include "import/mdb/mdb_file.h"

namespace bank {

// A value of Value whose text stays in the batch it came with.
using FieldView = std::variant<std::monostate, std::int64_t, double, std::string_view>;

struct RowSink {
  std::function<void(const std::string& table, const std::vector<mdb::Column>& columns)> onTable;
  std::function<void(std::span<const FieldView> row)> onRow;  // valid during the call only
};

using TableReader = std::function<void(const mdb::TableVisitor&)>;

// Runs read(visitor) on a background thread and replays everything it visits on `sink`.
// An exception from either side ends both and is rethrown here.
void readInBackground(const TableReader& read, const RowSink& sink);

}  // namespace bank
