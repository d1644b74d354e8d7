/*
 * Checks readInBackground against running the same TableReader directly. reader builds synthetic
 * tables, and Recorder turns each visitor callback into a string, so the two runs can be compared
 * as event lists. The tests also check that an MdbError thrown by the reader reaches the caller,
 * and that an exception thrown by the visitor stops the reading.
 */
#include "bank/background_reader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace bank {
namespace {

using mdb::Column;
using mdb::JetType;
using mdb::Value;

// A reader of `tables` tables with `rows` rows each; row r of table t holds (t, r, text).
TableReader reader(int tables, int rows, int throwAtRow = -1) {
  // The counts are captured by value, so the returned reader stays usable after this call. The
  // default throwAtRow of -1 never matches r, so no error is thrown.
  return [=](const mdb::TableVisitor& visitor) {
    for (int t = 0; t < tables; ++t) {
      visitor.onTable("table" + std::to_string(t), {{"t", JetType::LongInteger}, {"r", JetType::LongInteger},
                                                     {"text", JetType::Memo}});
      for (int r = 0; r < rows; ++r) {
        // Thrown before row r is handed over, so only rows 0 to throwAtRow-1 of the first table
        // reach the visitor.
        if (r == throwAtRow) throw mdb::MdbError("damaged row " + std::to_string(r));
        // The text is 100 copies of one letter, cycling a to z by row; row 27 gives "bbb…".
        visitor.onRow({std::int64_t{t}, std::int64_t{r}, std::string(100, static_cast<char>('a' + r % 26))});
      }
    }
  };
}

// Records "table0/3" for a table of three columns and "0:5:f" for row 5 of table 0, keeping only
// the first letter of the text.
struct Recorder {
  std::vector<std::string> events;
  // The callbacks capture this, so the Recorder must outlive the visitor it returns.
  mdb::TableVisitor visitor() {
    return {[this](const std::string& name, const std::vector<Column>& columns) {
              events.push_back(name + "/" + std::to_string(columns.size()));
            },
            [this](const std::vector<Value>& row) {
              events.push_back(std::to_string(std::get<std::int64_t>(row[0])) + ":" +
                               std::to_string(std::get<std::int64_t>(row[1])) + ":" +
                               std::get<std::string>(row[2]).substr(0, 1));
            }};
  }
};

TEST(BackgroundReader, ReplaysTablesAndRowsInTheirOrder) {
  // Covers no tables, a table with no rows, sizes just below and above 256 rows, and a long table.
  for (const auto& [tables, rows] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {3, 1}, {2, 255}, {2, 257}, {3, 5000}}) {
    Recorder direct;
    reader(tables, rows)(direct.visitor());
    Recorder replayed;
    readInBackground(reader(tables, rows), replayed.visitor());
    EXPECT_EQ(replayed.events, direct.events) << tables << " tables of " << rows << " rows";
  }
}

TEST(BackgroundReader, AReadErrorReachesTheCaller) {
  Recorder recorder;
  try {
    // The error comes in table 0 at row 7000, long before the second table.
    readInBackground(reader(2, 10000, 7000), recorder.visitor());
    ADD_FAILURE() << "no error";
  } catch (const mdb::MdbError& e) {
    EXPECT_STREQ(e.what(), "damaged row 7000");
  }
  // At most one table event plus rows 0 to 6999, that is 7001 events; fewer is allowed if the
  // replay stops early.
  EXPECT_LE(recorder.events.size(), 7001u);
}

TEST(BackgroundReader, AWriteErrorStopsTheReader) {
  int rowsSeen = 0;
  const mdb::TableVisitor failing{[](const std::string&, const std::vector<Column>&) {},
                                  [&rowsSeen](const std::vector<Value>&) {
                                    if (++rowsSeen == 300) throw std::runtime_error("disk full");
                                  }};
  // The table has a million rows, but the count must stay at 300: no row may be delivered after
  // the visitor has thrown.
  EXPECT_THROW(readInBackground(reader(1, 1000000), failing), std::runtime_error);
  EXPECT_EQ(rowsSeen, 300);
}

}  // namespace
}  // namespace bank
