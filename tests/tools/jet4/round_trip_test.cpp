// Files made by our writer, read back through libmdb (bank_mdb): every table, column type,
// value and NULL must come back as written.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fixture_tables.h"
#include "jet4_test_support.h"

namespace {

using bank::JetType;
using jet4::Table;
using bank::Value;
using jet4test::TempDir;

// Local copies of the value helpers, which fixture_tables.cpp keeps in an unnamed namespace.
Value text(std::string s) { return Value{std::move(s)}; }
Value integer(std::int64_t i) { return Value{i}; }
Value real(double d) { return Value{d}; }

// Writes to a fresh file, reads it back through bank::mdb and compares every name, type and value.
// The folder goes away when the function returns.
void writeAndReadBack(const std::vector<Table>& tables) {
  TempDir dir;
  jet4::writeDatabase(dir / "t.mdb", tables, jet4test::kCreationDate);
  jet4test::expectSameTables(tables, jet4test::readBack(dir / "t.mdb"));
}

TEST(Jet4RoundTrip, EveryTypeAtItsLimitsAndNulls) { writeAndReadBack({jet4test::limitsTable()}); }

TEST(Jet4RoundTrip, MemosInlineInOneLongValueRowAndInChains) { writeAndReadBack({jet4test::memoTable()}); }

TEST(Jet4RoundTrip, SeveralLongMemosInOneRowMoveOutLongestFirst) {
  writeAndReadBack({jet4test::multiMemoTable()});
}

TEST(Jet4RoundTrip, EmptyTablesOneColumnTablesAndChineseNames) { writeAndReadBack(jet4test::smallTables()); }

TEST(Jet4RoundTrip, TwentyThousandRowsSpanningPastFiveHundredTwelvePages) {
  // Kept in a variable because both the size check and the comparison need it.
  const Table shiti = jet4test::questionTable(20000);
  TempDir dir;
  jet4::writeDatabase(dir / "big.mdb", {shiti}, jet4test::kCreationDate);
  // Rows of about 200 bytes: some 20 a page, so the table spreads over about 1,000 pages.
  EXPECT_GT(std::filesystem::file_size(dir / "big.mdb"), 700u * 4096);
  jet4test::expectSameTables({shiti}, jet4test::readBack(dir / "big.mdb"));
}

// The wide table's 255 long-named columns push its definition past one page. The table after it
// checks that later tables still read correctly.
TEST(Jet4RoundTrip, WideTableWhoseDefinitionSpansSeveralPages) {
  writeAndReadBack({jet4test::wideTable(), Table{"after", {{"x", JetType::Integer}}, {{integer(5)}}}});
}

// Every bad value or shape is refused with the table, row and column it is about.
struct Rejection {
  const char* what;
  Table table;
  // Row index the error must report, or kNoIndex when the fault lies in the table's shape.
  std::size_t row;
  // Column index the error must report, or kNoIndex when no single column is at fault.
  std::size_t column;
  // Text that must appear in the error message.
  const char* fragment;
};

// The first row is NULL and the second holds v, so a refused value sits at row 1, column 0.
Table oneColumn(JetType type, Value v) { return Table{"t", {{"c", type}}, {{Value{}}, {std::move(v)}}}; }

TEST(Jet4Writer, RefusesWhatReadersCouldNotTakeBack) {
  // Marks a row or column that the error does not point at.
  const std::size_t none = jet4::kNoIndex;
  std::vector<jet4::Column> tooMany;
  // 256 Byte columns, one past the 255 the writer accepts.
  for (int i = 0; i < 256; ++i) tooMany.push_back({std::string("c").append(std::to_string(i)), JetType::Byte});
  std::vector<jet4::Column> texts;
  // Nine Text columns of 255 Chinese characters take 9 × 255 × 2 = 4,590 bytes of text, more than
  // one 4096-byte page.
  for (int i = 0; i < 9; ++i) texts.push_back({std::string("s").append(std::to_string(i)), JetType::Text});
  const std::vector<Rejection> cases = {
      {"byte over 255", oneColumn(JetType::Byte, integer(256)), 1, 0, "256 does not fit a Byte column"},
      {"negative byte", oneColumn(JetType::Byte, integer(-1)), 1, 0, "does not fit"},
      {"integer over 32767", oneColumn(JetType::Integer, integer(32768)), 1, 0, "Integer column"},
      {"long over 2^31", oneColumn(JetType::LongInteger, integer(2147483648LL)), 1, 0, "Long Integer"},
      {"text for a number", oneColumn(JetType::LongInteger, text("1")), 1, 0, "expected an integer"},
      {"infinite double", oneColumn(JetType::Double, real(HUGE_VAL)), 1, 0, "not finite"},
      {"NaN date", oneColumn(JetType::DateTime, real(std::nan(""))), 1, 0, "not finite"},
      {"date after 9999", oneColumn(JetType::DateTime, real(2958466.0)), 1, 0, "years 100 to 9999"},
      {"256 characters", oneColumn(JetType::Text, text(jet4test::repeatText(jet4test::kChinese, 256))), 1, 0, "256 characters"},
      {"outside the BMP", oneColumn(JetType::Memo, text("a\xF0\x9F\x98\x80")), 1, 0, "U+1F600"},
      {"NUL", oneColumn(JetType::Text, text(std::string("a\0b", 3))), 1, 0, "NUL"},
      {"invalid UTF-8", oneColumn(JetType::Text, text("\xC3\x28")), 1, 0, "UTF-8"},
      {"UTF-8 surrogate", oneColumn(JetType::Text, text("\xED\xA0\x80")), 1, 0, "UTF-8"},
      {"leading byte order mark", oneColumn(JetType::Text, text("\xEF\xBB\xBFx")), 1, 0, "U+FEFF"},
      {"OLE value", oneColumn(JetType::Ole, text("x")), 1, 0, "OLE"},
      {"Decimal column", Table{"t", {{"a", JetType::Byte}, {"d", JetType::Numeric}}, {}}, none, 1, "a Decimal column cannot be written"},
      {"Binary column", Table{"t", {{"b", JetType::Binary}}, {}}, none, 0, "a Binary column cannot be written"},
      {"Replication ID column", Table{"t", {{"g", JetType::Guid}}, {}}, none, 0, "a Replication ID column cannot be written"},
      {"short row", Table{"t", {{"a", JetType::Byte}, {"b", JetType::Byte}}, {{integer(1)}}}, 0, none, "1 values for 2 columns"},
      {"row too large", Table{"t", texts, {jet4::Row(9, text(jet4test::repeatText(jet4test::kChinese, 255)))}}, 0, none, "make long texts Memo"},
      {"no columns", Table{"t", {}, {}}, none, none, "at least one column"},
      {"256 columns", Table{"t", tooMany, {}}, none, none, "at most 255 columns"},
      {"column names equal but for case", Table{"t", {{"Id", JetType::Byte}, {"ID", JetType::Byte}}, {}}, none, 1, "same name"},
      {"empty column name", Table{"t", {{"", JetType::Byte}}, {}}, none, 0, "empty"},
      {"65-character name", Table{"t", {{std::string(65, 'n'), JetType::Byte}}, {}}, none, 0, "64 characters"},
      {"bracket in a name", Table{"t", {{"a[1]", JetType::Byte}}, {}}, none, 0, "forbids"},
      {"system table name", Table{"MSysObjects", {{"a", JetType::Byte}}, {}}, none, none, "MSys"},
      {"table name with a dot", Table{"a.b", {{"a", JetType::Byte}}, {}}, none, none, "forbids"},
  };
  for (const Rejection& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      // Every bad table goes second after a valid one, so every case expects table index 1.
      jet4::buildDatabase({Table{"first", {{"x", JetType::Byte}}, {}}, c.table}, 0.0);
      // Reached only when nothing was thrown.
      ADD_FAILURE() << "accepted";
    } catch (const jet4::WriteError& e) {
      EXPECT_EQ(e.table(), 1u);
      EXPECT_EQ(e.row(), c.row);
      EXPECT_EQ(e.column(), c.column);
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

// Names that differ only in case clash, so the second table is the one reported.
TEST(Jet4Writer, RefusesTableNamesEqualButForCase) {
  try {
    jet4::buildDatabase({Table{"Shiti", {{"x", JetType::Byte}}, {}}, Table{"SHITI", {{"x", JetType::Byte}}, {}}}, 0.0);
    ADD_FAILURE() << "accepted";
  } catch (const jet4::WriteError& e) {
    EXPECT_EQ(e.table(), 1u);
    EXPECT_NE(std::string(e.what()).find("same name"), std::string::npos) << e.what();
  }
}

// A refused value throws WriteError before any file appears. A missing parent folder throws
// runtime_error without creating the folder or a file.
TEST(Jet4Writer, LeavesNothingBehindWhenTheContentIsRefused) {
  TempDir dir;
  EXPECT_THROW(jet4::writeDatabase(dir / "t.mdb", {oneColumn(JetType::Byte, integer(300))}, 0.0), jet4::WriteError);
  EXPECT_TRUE(dir.entries().empty());
  EXPECT_THROW(jet4::writeDatabase(dir / "missing" / "t.mdb", {oneColumn(JetType::Byte, integer(3))}, 0.0),
               std::runtime_error);
  EXPECT_TRUE(dir.entries().empty());
}

// Byte-exact checks against the documented format, independent of any reader.
TEST(Jet4Layout, HeaderIsJet4WithItsFixedMask) {
  // Checks that the file is whole 4096-byte pages, the header text at offset 4 and byte 0x14.
  const std::vector<std::uint8_t> file = jet4::buildDatabase({oneColumn(JetType::Byte, integer(1))}, 0.0);
  ASSERT_EQ(file.size() % 4096, 0u);
  EXPECT_EQ(file[0], 0x00);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data() + 4)), "Standard Jet DB");
  EXPECT_EQ(file[0x14], 0x01);
  // Bytes 0x18..0x1F hold zeros under the mask, so they show the keystream itself.
  const std::vector<std::uint8_t> keystream = {0xB5, 0x6F, 0x03, 0x62, 0x61, 0x08, 0xC2, 0x55};
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 0x18, file.begin() + 0x20), keystream);
  EXPECT_EQ(file[2 * 4096], 0x02) << "the catalog's definition must be on page 2";
}

TEST(Jet4Layout, RowBytesMatchTheWorkedExample) {
  // Pages: 0 header, 1 global map, 2 catalog definition, 3 definition, 4 usage maps, 5 data.
  const Table table{"t", {{"id", JetType::LongInteger}, {"name", JetType::Text}, {"note", JetType::Text}},
                    {{integer(7), text("Hi"), Value{}}, {integer(7), text("Hi"), text("")}}};
  const std::vector<std::uint8_t> file = jet4::buildDatabase({table}, 0.0);
  // The data page under test; its rows are stored from the page's end backwards.
  const std::uint8_t* page = file.data() + 5 * 4096;
  EXPECT_EQ(page[0], 0x01);
  // Bytes 4 and 5 hold the owning definition's page number, little-endian.
  EXPECT_EQ(page[4] | page[5] << 8, 3) << "owned by the definition on page 3";
  EXPECT_EQ(page[12], 2) << "two rows";
  const std::vector<std::uint8_t> first = {0x03, 0x00, 0x07, 0x00, 0x00, 0x00, 0x48, 0x00, 0x69, 0x00,
                                           0x0A, 0x00, 0x0A, 0x00, 0x06, 0x00, 0x02, 0x00, 0x03};
  // The first row occupies the page's last 19 bytes, and the second the 19 bytes before them.
  EXPECT_EQ(std::vector<std::uint8_t>(page + 4096 - first.size(), page + 4096), first);
  std::vector<std::uint8_t> second = first;
  second.back() = 0x07;  // only the null mask tells "" from NULL
  EXPECT_EQ(std::vector<std::uint8_t>(page + 4096 - 2 * first.size(), page + 4096 - first.size()), second);
}

}  // namespace
