#pragma once
// Bank images built in the test process with the helper's own image writer, for testing the
// query layer on a real SQLite engine without running libmdb.

#include <memory>
#include <string>
#include <vector>

#include "bank/bank_image.h"
#include "import/image_writer.h"

namespace banktest {

struct Table {
  std::string name;
  std::vector<bank::mdb::Column> columns;
  std::vector<std::vector<bank::Value>> rows;
};

// The framed image, as the helper writes it to its stdout.
std::string imageFrame(const std::vector<Table>& tables);

std::shared_ptr<const bank::BankImage> makeImage(const std::vector<Table>& tables);

// A shiti table with the system's fields; question i has the id ids[i] and the type types[i].
Table shiti(const std::vector<std::int64_t>& ids, const std::vector<std::int64_t>& types);

}  // namespace banktest
