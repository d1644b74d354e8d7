// exam-bank dump, run as a bank keeper runs it: every table of a bank out as CSV that exam-bank
// build makes into the same bank again.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "fixture_tables.h"
#include "jet3_bank.h"
#include "jet4_test_support.h"

namespace {

namespace fs = std::filesystem;
using bank::JetType;
using jet4test::examBank;
using jet4test::fileText;
using jet4test::RunResult;
using jet4test::TempDir;

// options is appended as it stands, so callers include the leading space, as in " --force".
RunResult dump(const fs::path& bank, const fs::path& out, const std::string& options = "") {
  return examBank("dump " + jet4test::quote(bank.string()) + " " + jet4test::quote(out.string()) + options);
}

RunResult build(const fs::path& sources, const fs::path& bank) {
  return examBank("build " + jet4test::quote(sources.string()) + " " + jet4test::quote(bank.string()));
}

// What libmdb read, as the tables the writer would be given to write it again.
std::vector<jet4::Table> asTables(std::vector<jet4test::ReadTable> read) {
  // Tables are sorted by name so both sides of expectSameTables list them in the same order. Each
  // read column type code is cast straight to JetType.
  std::ranges::sort(read, {}, &jet4test::ReadTable::name);
  std::vector<jet4::Table> tables;
  for (jet4test::ReadTable& r : read) {
    jet4::Table table{r.name, {}, {}};
    for (const bank::mdb::Column& c : r.columns) table.columns.push_back({c.name, static_cast<JetType>(c.type)});
    for (std::vector<bank::Value>& row : r.rows) {
      jet4::Row values;
      // Each alternative of the read value, NULL included, is moved into the writer's row type.
      for (bank::Value& v : row) std::visit([&](auto&& x) { values.emplace_back(std::move(x)); }, v);
      table.rows.push_back(std::move(values));
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

std::vector<jet4test::ReadTable> sortedByName(std::vector<jet4test::ReadTable> read) {
  std::ranges::sort(read, {}, &jet4test::ReadTable::name);
  return read;
}

// build(dump(bank)) holds the same tables, column types, values and NULLs as the bank.
void expectRoundTrip(const fs::path& bank) {
  // The dump goes to dir/csv, build turns that into dir/again.mdb, and both files are read back
  // with libmdb. The original is shaped as writer tables; the rebuilt one is only sorted.
  TempDir dir;
  const RunResult dumped = dump(bank, dir / "csv");
  ASSERT_EQ(dumped.exitCode, 0) << dumped.output;
  const RunResult built = build(dir / "csv", dir / "again.mdb");
  ASSERT_EQ(built.exitCode, 0) << built.output;
  jet4test::expectSameTables(asTables(jet4test::readBack(bank)), sortedByName(jet4test::readBack(dir / "again.mdb")));
}

TEST(ExamBankDump, RoundTripsTheSampleBanks) {
  for (const char* sample : {"km1", "km4"}) {
    SCOPED_TRACE(sample);
    expectRoundTrip(fs::path(SAMPLES_DIR) / sample / "data.mdb");
  }
}

// The extra tables cover limit values, memo text and a 20000-row question table, so the dump spans
// many data pages.
TEST(ExamBankDump, RoundTripsEveryTypeAtItsLimitsAndTwentyThousandQuestions) {
  TempDir dir;
  std::vector<jet4::Table> tables = jet4test::smallTables();
  tables.push_back(jet4test::limitsTable());
  tables.push_back(jet4test::memoTable());
  tables.push_back(jet4test::questionTable(20000));
  jet4::writeDatabase(dir / "bank.mdb", tables, jet4test::kCreationDate);
  expectRoundTrip(dir / "bank.mdb");
}

// An Access 97 file whose text is stored in GBK (code page 936). The rows mix an empty string with
// NULLs, and include a comma inside a field and quotes in the config title.
TEST(ExamBankDump, RoundTripsAnAccess97BankWithGbkText) {
  TempDir dir;
  jet4::Table shiti = jet3test::emptyShiti();
  shiti.rows = {{std::int64_t{1}, std::int64_t{0}, std::string("雾天行车应当开启雾灯。"), std::string("正确"),
                 std::string("错误"), std::string(""), std::int64_t{1}, bank::Value{}},
                {std::int64_t{2}, std::int64_t{1}, std::string("驾驶人“酒后”驾车，会怎样？"), bank::Value{},
                 std::string("罚款, 扣分"), std::string("pic/2.jpg"), std::int64_t{3}, std::int64_t{70002}}};
  jet3test::writeJet3Database(dir / "bank.mdb", {jet3test::bankConfig("km1", 45000.5, "科目一 \"模拟\""), shiti},
                              {"GBK", 936});
  expectRoundTrip(dir / "bank.mdb");
}

TEST(ExamBankDump, WritesTypedHeadersNullsAndEmptyTextsAsBuildReadsThem) {
  TempDir dir;
  jet4::writeDatabase(dir / "bank.mdb",
                      {{"t",
                        {{"n", JetType::LongInteger}, {"s", JetType::Text}, {"d", JetType::DateTime},
                         {"x", JetType::Double}},
                        {{std::int64_t{-7}, std::string(""), 43831.5, 0.1},
                         {bank::Value{}, bank::Value{}, 43831.0, bank::Value{}},
                         {std::int64_t{1}, std::string("a,\"b\"\nc"), 43831.5 + 0.25 / 86400, -2.5e-300},
                         {std::int64_t{2}, std::string("lone\rreturn"), bank::Value{}, 1.0}}}},
                      jet4test::kCreationDate);
  ASSERT_EQ(dump(dir / "bank.mdb", dir / "csv").exitCode, 0);
  // Headers read name:type and rows end in CRLF. An empty text is written as "" while NULL is an
  // empty field. A whole-second date is printed as a date and time, and midnight as a date alone.
  // 43831.5 + 0.25/86400 is not a whole second, so it is printed as the raw day count
  // 43831.50000289352. Fields holding a comma, quote, LF or lone CR are quoted, with quotes
  // doubled.
  EXPECT_EQ(fileText(dir / "csv" / "t.csv"),
            "n:long,s:text,d:datetime,x:double\r\n"
            "-7,\"\",2020-01-01 12:00:00,0.1\r\n"
            ",,2020-01-01,\r\n"
            "1,\"a,\"\"b\"\"\nc\",43831.50000289352,-2.5e-300\r\n"
            "2,\"lone\rreturn\",,1\r\n");
  expectRoundTrip(dir / "bank.mdb");
}

TEST(ExamBankDump, WritesTypesBuildCannotWriteInTheNearestOneAndSaysSo) {
  TempDir dir;
  const bank::Value null;
  jet4::writeDatabase(dir / "bank.mdb",
                      {{"t",
                        {{"a", JetType::Integer}, {"flag", JetType::Boolean}, {"price", JetType::Money},
                         {"ratio", JetType::Float}, {"blob", JetType::Ole}},
                        {{std::int64_t{1}, std::int64_t{1}, 3.5, 0.1f + 0.0, null},
                         {std::int64_t{2}, std::int64_t{0}, -0.0001, -1.5, null},
                         {std::int64_t{3}, null, null, null, null}}}},
                      jet4test::kCreationDate);
  const RunResult result = dump(dir / "bank.mdb", dir / "csv");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // Boolean becomes byte, Currency and Single become double, and OLE becomes an empty memo, each
  // with a note. Integer needs no note.
  for (const char* note : {"t.flag (Yes/No) written as byte: 1 for yes, 0 for no", "t.price (Currency) written as double",
                           "t.ratio (Single) written as double", "t.blob (OLE Object) written as an empty memo column"}) {
    EXPECT_NE(result.output.find(note), std::string::npos) << note << " not in: " << result.output;
  }
  EXPECT_EQ(result.output.find("t.a "), std::string::npos) << result.output;
  // Currency prints with four decimals (3.5000). The Single 0.1f prints as its exact double value.
  // A NULL Yes/No is written as 0.
  EXPECT_EQ(fileText(dir / "csv" / "t.csv"),
            "a:integer,flag:byte,price:double,ratio:double,blob:memo\r\n"
            "1,1,3.5000,0.10000000149011612,\r\n"
            "2,0,-0.0001,-1.5,\r\n"
            "3,0,,,\r\n");

  ASSERT_EQ(build(dir / "csv", dir / "again.mdb").exitCode, 0);
  // The rebuilt bank holds the nearer types, with row 3's flag now 0 instead of NULL.
  jet4test::expectSameTables({{"t",
                               {{"a", JetType::Integer}, {"flag", JetType::Byte}, {"price", JetType::Double},
                                {"ratio", JetType::Double}, {"blob", JetType::Memo}},
                               {{std::int64_t{1}, std::int64_t{1}, 3.5, 0.1f + 0.0, null},
                                {std::int64_t{2}, std::int64_t{0}, -0.0001, -1.5, null},
                                {std::int64_t{3}, std::int64_t{0}, null, null, null}}}},
                             jet4test::readBack(dir / "again.mdb"));
}

TEST(ExamBankDump, RefusesAFolderWithCsvFilesUnlessForced) {
  TempDir dir;
  jet4::writeDatabase(dir / "bank.mdb", {{"shiti", {{"a", JetType::Integer}}, {{std::int64_t{5}}}}},
                      jet4test::kCreationDate);
  fs::create_directory(dir / "csv");
  std::ofstream(dir / "csv" / "shiti.csv") << "mine\n";
  std::ofstream(dir / "csv" / "notes.CSV") << "keep\n";

  // Without --force, any file ending in .csv in either case blocks the dump. The blocking files
  // are listed in sorted order and left unchanged.
  const RunResult refused = dump(dir / "bank.mdb", dir / "csv");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.output.starts_with("exam-bank dump: ")) << refused.output;
  EXPECT_NE(refused.output.find("already holds CSV files (notes.CSV, shiti.csv)"), std::string::npos) << refused.output;
  EXPECT_EQ(fileText(dir / "csv" / "shiti.csv"), "mine\n");

  // With --force, shiti.csv is replaced. notes.CSV is kept and reported because no table named
  // notes was written, and no other file appears.
  const RunResult forced = dump(dir / "bank.mdb", dir / "csv", " --force");
  ASSERT_EQ(forced.exitCode, 0) << forced.output;
  EXPECT_EQ(fileText(dir / "csv" / "shiti.csv"), "a:integer\r\n5\r\n");
  EXPECT_EQ(fileText(dir / "csv" / "notes.CSV"), "keep\n");
  EXPECT_NE(forced.output.find("notes.CSV: left as it was"), std::string::npos) << forced.output;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir / "csv")) names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<std::string>{"notes.CSV", "shiti.csv"}));
}

// The mode is printed as four octal digits, so a mismatch reads like 0755 against 0750.
std::string octal(fs::perms mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
  return text;
}

// A new OUT_DIR is the scratch folder renamed, which only its owner could enter; it gets the mode
// any new folder of the user's gets, as their umask says.
TEST(ExamBankDump, ANewFolderGetsTheModeTheUmaskGives) {
  TempDir dir;
  jet4::writeDatabase(dir / "bank.mdb", {{"shiti", {{"a", JetType::Integer}}, {{std::int64_t{5}}}}},
                      jet4test::kCreationDate);
  // Each mask gets its own folder, named by the mask in decimal (022 gives csv18). The expected
  // mode is 0777 minus the mask, e.g. 0755 for 022.
  for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{002}, mode_t{077}}) {
    SCOPED_TRACE(testing::Message() << "umask " << std::showbase << std::oct << mask);
    const fs::path out = dir / ("csv" + std::to_string(mask));
    // The child process inherits this umask. It is set back right after the run so later cases and
    // tests see the old one.
    const mode_t before = ::umask(mask);
    const RunResult result = dump(dir / "bank.mdb", out);
    ::umask(before);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(octal(fs::status(out).permissions()), octal(static_cast<fs::perms>(0777 & ~mask)));
  }
}

TEST(ExamBankDump, ExplainsABadFileAndWritesNothing) {
  struct Case {
    const char* what;
    // The truncated case also has empty content but is handled apart below: its file is the first
    // three pages plus 100 bytes of a built bank.
    std::string content;  // "" writes no file at all
    const char* fragment;
  };
  const std::vector<Case> cases = {
      {"missing file", "", "Could not find file"},
      {"not an Access file", std::string(8192, 'x'), "not a Microsoft Access database"},
      {"truncated Access file", "", "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    if (std::string(c.what) == "truncated Access file") {
      const std::vector<std::uint8_t> bytes = jet4::buildDatabase(jet4test::smallTables(), jet4test::kCreationDate);
      std::ofstream(dir / "bank.mdb", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 4096 * 3 + 100);
    } else if (!c.content.empty()) {
      std::ofstream(dir / "bank.mdb", std::ios::binary) << c.content;
    }
    const RunResult result = dump(dir / "bank.mdb", dir / "csv");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find(c.fragment), std::string::npos) << result.output;
    EXPECT_NE(result.output.find((dir / "bank.mdb").string()), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(dir / "csv"));
    // Only the missing-file case leaves the folder empty; the others leave just bank.mdb.
    EXPECT_EQ(dir.entries().size(), c.content.empty() && std::string(c.what) == "missing file" ? 0u : 1u);
  }
}

// The slash in "km1/km4" cannot be in a file name. Nothing is written, not even config.csv, and a
// dump into an existing empty folder leaves it empty.
TEST(ExamBankDump, WritesNoTableWhenOneCannotBeWritten) {
  TempDir dir;
  jet4::writeDatabase(dir / "bank.mdb",
                      {{"config", {{"a", JetType::Integer}}, {{std::int64_t{1}}}},
                       {"km1/km4", {{"b", JetType::Integer}}, {{std::int64_t{2}}}}},
                      jet4test::kCreationDate);
  const RunResult result = dump(dir / "bank.mdb", dir / "csv");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("the table \"km1/km4\" cannot be a file name"), std::string::npos) << result.output;
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"bank.mdb"});

  fs::create_directory(dir / "csv");
  EXPECT_EQ(dump(dir / "bank.mdb", dir / "csv").exitCode, 1);
  EXPECT_TRUE(fs::is_empty(dir / "csv"));
}

// Every usage error exits 2 with the usage line. An empty `said` is always found, because find("")
// returns 0, so those cases check the usage line alone.
TEST(ExamBankDump, UsageErrors) {
  struct Usage {
    const char* arguments;
    const char* said;  // besides the usage line
  };
  const Usage usages[] = {
      {"dump", ""},
      {"dump only.mdb", ""},
      {"dump a.mdb b c", ""},
      {"dump a.mdb - c", ""},
      {"dump a.mdb out --frobnicate", "exam-bank dump: unknown option \"--frobnicate\""},
      {"dump --force=yes a.mdb out", "exam-bank dump: unknown option \"--force=yes\""},
  };
  for (const Usage& u : usages) {
    SCOPED_TRACE(u.arguments);
    const RunResult result = examBank(u.arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("usage: exam-bank dump BANK.mdb OUT_DIR [--force]"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(u.said), std::string::npos) << result.output;
  }
}

}  // namespace
