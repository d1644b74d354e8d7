#pragma once
// Overlaps reading a bank with writing its image: the reader runs on a thread of its own and
// hands tables and rows over in batches, and the visitor sees them on the calling thread in the
// order they were read. On a machine with two cores this hides most of the SQLite work behind
// libmdb's.

#include <functional>

#include "bank/mdb/mdb_file.h"

namespace bank {

using TableReader = std::function<void(const mdb::TableVisitor&)>;

// Runs read(visitor') on a background thread and replays everything it visits on `visitor`.
// An exception from either side ends both and is rethrown here.
void readInBackground(const TableReader& read, const mdb::TableVisitor& visitor);

}  // namespace bank
