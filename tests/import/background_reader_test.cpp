/*
 * Tests readInBackground by comparing what it replays into a RowSink with what the same reader
 * produces when called directly. reader builds a synthetic TableReader whose visitor receives
 * table headers and rows of mixed values. directEvents and Recorder flatten those callbacks into
 * identical string events, so the two paths compare equal. The last two tests check that an
 * exception thrown inside the reader, and one thrown by the sink, each reach the caller and stop
 * the reading.
 */
#include "import/background_reader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace bank {
namespace {

using mdb::Column;
using bank::JetType;
using bank::Value;

// Cycles through five kinds by (r + column) % 5, so consecutive rows of a column see null,
// integer, double, empty text and a text of r % 300 copies of one letter; e.g. r = 299 in column 2
// gives 301 % 5 = 1, the integer t * 1000000 + 299.
Value valueAt(int t, int r, int column) {
  switch ((r + column) % 5) {
    case 0:
      return std::monostate{};
    case 1:
      return std::int64_t{t * 1000000 + r};
    case 2:
      return r * 0.5 - t;
    case 3:
      return std::string();
    default:
      return std::string(static_cast<std::size_t>(r % 300), static_cast<char>('a' + r % 26));
  }
}

// A reader of `tables` tables with `rows` rows each, with every kind of value in each column.
TableReader reader(int tables, int rows, int throwAtRow = -1) {
  return [=](const mdb::TableVisitor& visitor) {
    for (int t = 0; t < tables; ++t) {
      visitor.onTable("table" + std::to_string(t), {{"a", JetType::LongInteger}, {"b", JetType::Double},
                                                     {"c", JetType::Memo}});
      for (int r = 0; r < rows; ++r) {
        if (r == throwAtRow) throw mdb::MdbError("damaged row " + std::to_string(r));
        visitor.onRow({valueAt(t, r, 0), valueAt(t, r, 1), valueAt(t, r, 2)});
      }
    }
  };
}

// Tags each value with its kind, so an integer 0, a double 0 and an empty text give distinct
// events and a mix-up between kinds fails the comparison.
std::string describe(const FieldView& value) {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return std::string("i").append(std::to_string(*integer));
  if (const auto* real = std::get_if<double>(&value)) return std::string("d").append(std::to_string(*real));
  if (const auto* text = std::get_if<std::string_view>(&value)) return std::string("t").append(*text);
  return "null";
}

// Turns an owning Value into the borrowed FieldView the sink receives, so direct rows and replayed
// rows are described by the same function.
FieldView viewOf(const Value& value) {
  return std::visit([](const auto& v) -> FieldView { return v; }, value);
}

std::vector<std::string> directEvents(int tables, int rows) {
  std::vector<std::string> events;
  reader(tables, rows)({[&](const std::string& name, const std::vector<Column>& columns) {
                          events.push_back(name + "/" + std::to_string(columns.size()));
                        },
                        [&](const std::vector<Value>& row) {
                          std::string text;
                          for (const Value& value : row) text += describe(viewOf(value)) + ",";
                          events.push_back(text);
                        }});
  return events;
}

struct Recorder {
  std::vector<std::string> events;
  RowSink sink() {
    return {[this](const std::string& name, const std::vector<Column>& columns) {
              events.push_back(name + "/" + std::to_string(columns.size()));
            },
            [this](std::span<const FieldView> row) {
              std::string text;
              for (const FieldView& value : row) text += describe(value) + ",";
              events.push_back(text);
            }};
  }
};

TEST(BackgroundReader, ReplaysTablesAndRowsInTheirOrder) {
  for (const auto& [tables, rows] :
       std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {3, 1}, {2, 255}, {2, 256}, {2, 257}, {3, 5000}}) {
    Recorder replayed;
    readInBackground(reader(tables, rows), replayed.sink());
    EXPECT_EQ(replayed.events, directEvents(tables, rows)) << tables << " tables of " << rows << " rows";
  }
}

TEST(BackgroundReader, AReadErrorReachesTheCaller) {
  Recorder recorder;
  try {
    readInBackground(reader(2, 10000, 7000), recorder.sink());
    ADD_FAILURE() << "no error";
  } catch (const mdb::MdbError& e) {
    EXPECT_STREQ(e.what(), "damaged row 7000");
  }
  // Before the throw, the first table yields one header event and rows 0 to 6999, which is 7001
  // events; fewer are allowed if the replay stops sooner.
  EXPECT_LE(recorder.events.size(), 7001u);
}

TEST(BackgroundReader, AWriteErrorStopsTheReader) {
  int rowsSeen = 0;
  const RowSink failing{[](const std::string&, const std::vector<Column>&) {},
                        [&rowsSeen](std::span<const FieldView>) {
                          // Throwing on the 300th of a million rows checks that the sink's
                          // exception reaches the caller and that no further row is delivered once
                          // it has thrown.
                          if (++rowsSeen == 300) throw std::runtime_error("disk full");
                        }};
  EXPECT_THROW(readInBackground(reader(1, 1000000), failing), std::runtime_error);
  EXPECT_EQ(rowsSeen, 300);
}

}  // namespace
}  // namespace bank
