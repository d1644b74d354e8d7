// bank_mdb's checks before libmdb sees a file, and what mdbtools' own programs make of files
// our writer produced.

#include <gtest/gtest.h>

#include <fstream>

#include "jet4_test_support.h"

namespace {

using bank::JetType;
using jet4::Table;
using jet4test::TempDir;

// A two-table bank covering Text, DateTime, LongInteger, Integer, Memo, Byte and Double columns,
// with a NULL Memo, the Byte maximum 255 and a negative Double, written and read back by the tests
// below.
std::vector<Table> smallBank() {
  return {Table{"config",
                {{"ksmode", JetType::Text}, {"explaindate", JetType::DateTime}, {"title", JetType::Text}},
                {{std::string("km1"), 43831.5, std::string("科目一 模拟考试")}}},
          Table{"shiti",
                {{"id", JetType::LongInteger}, {"type", JetType::Integer}, {"title", JetType::Text},
                 {"answer", JetType::Integer}, {"note", JetType::Memo}, {"level", JetType::Byte},
                 {"weight", JetType::Double}},
                {{std::int64_t{1}, std::int64_t{0}, std::string("红灯停"), std::int64_t{1}, std::string("备注"),
                  std::int64_t{3}, 0.25},
                 {std::int64_t{2}, std::int64_t{2}, std::string("绿灯行"), std::int64_t{134}, bank::Value{},
                  std::int64_t{255}, -2.5}}}};
}

void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// One way to damage a good file: what names the case for SCOPED_TRACE, damage edits the bytes in
// place, and fragment must appear in the resulting error text.
struct BrokenFile {
  const char* what;
  void (*damage)(std::vector<std::uint8_t>&);
  const char* fragment;
};

TEST(MdbFile, RefusesFilesThatAreNoJetDatabaseWithAClearMessage) {
  TempDir dir;
  const std::vector<std::uint8_t> good = jet4::buildDatabase(smallBank(), jet4test::kCreationDate);
  // Each case breaks one check: the length must be a whole number of 4096-byte pages, byte 0 the
  // signature, byte 0x14 a known Jet version, and the file at least three pages long. Setting byte
  // 0x14 to 0 makes the file count as Jet 3 with 2048-byte pages, so 3 * 2048 + 100 bytes fails on
  // that page size.
  const std::vector<BrokenFile> cases = {
      {"truncated", [](auto& b) { b.resize(b.size() - 100); }, "not a multiple of the page size 4096"},
      {"first byte", [](auto& b) { b[0] = 'P'; }, "does not start with the signature of an Access database"},
      {"version byte", [](auto& b) { b[0x14] = 0x09; }, "unknown Jet version byte 9"},
      {"two pages", [](auto& b) { b.resize(2 * 4096); }, "shorter than 3 database pages"},
      {"ten bytes", [](auto& b) { b.resize(10); }, "too short"},
      {"Jet 3 sized wrongly", [](auto& b) { b[0x14] = 0; b.resize(3 * 2048 + 100); }, "page size 2048"},
  };
  for (const BrokenFile& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes);
    writeBytes(dir / "broken.mdb", bytes);
    try {
      jet4test::readBack(dir / "broken.mdb");
      ADD_FAILURE() << "accepted";
    } catch (const bank::mdb::MdbError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
      // Every refusal message also contains the file's name, here broken.mdb.
      EXPECT_NE(std::string(e.what()).find("broken.mdb"), std::string::npos) << e.what();
    }
  }
  // A missing file and a directory are refused with the same exception type as a damaged file.
  EXPECT_THROW(jet4test::readBack(dir / "missing.mdb"), bank::mdb::MdbError);
  EXPECT_THROW(jet4test::readBack(dir.path()), bank::mdb::MdbError);
}

TEST(MdbFile, OverridesAnEnvironmentThatWouldHangLibmdbOrChangeTheEncoding) {
  TempDir dir;
  jet4::writeDatabase(dir / "bank.mdb", smallBank(), jet4test::kCreationDate);
  ::setenv("MDBPATH", ":/nonexistent", 1);
  ::setenv("MDBICONV", "ISO-8859-1", 1);
  // The tables must read back identical even though MDBPATH points to a nonexistent search path
  // and MDBICONV names a Western encoding. Afterwards MDBPATH is gone and MDBICONV is UTF-8, as
  // the next two checks read from the process environment.
  jet4test::expectSameTables(smallBank(), jet4test::readBack(dir / "bank.mdb"));
  EXPECT_EQ(std::getenv("MDBPATH"), nullptr);
  EXPECT_STREQ(std::getenv("MDBICONV"), "UTF-8");
}

TEST(MdbTools, ProgramsOfMdbtoolsAcceptOurFiles) {
  TempDir dir;
  // The path is quoted because run takes a whole shell command line.
  const std::string file = jet4test::quote((dir / "bank.mdb").string());
  jet4::writeDatabase(dir / "bank.mdb", smallBank(), jet4test::kCreationDate);

  const jet4test::RunResult version = jet4test::run("mdb-ver " + file);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output, "JET4\n");

  const jet4test::RunResult tables = jet4test::run("mdb-tables -1 " + file);
  EXPECT_EQ(tables.exitCode, 0);
  EXPECT_EQ(tables.output, "config\nshiti\n");

  const jet4test::RunResult schema = jet4test::run("mdb-schema " + file);
  EXPECT_EQ(schema.exitCode, 0);
  // mdb-schema separates each bracketed column name from its type with three tabs, and shows Text
  // columns with their length 255.
  for (const char* line : {"[ksmode]\t\t\tText (255)", "[explaindate]\t\t\tDateTime", "[id]\t\t\tLong Integer",
                           "[type]\t\t\tInteger", "[note]\t\t\tMemo/Hyperlink", "[level]\t\t\tByte",
                           "[weight]\t\t\tDouble"}) {
    EXPECT_NE(schema.output.find(line), std::string::npos) << line << " in\n" << schema.output;
  }

  // -T fixes the date format so the DateTime cell prints as stable text; the NULL Memo of row 2
  // exports as an empty field between two commas.
  const jet4test::RunResult rows = jet4test::run("mdb-export -T '%Y-%m-%d %H:%M:%S' " + file + " shiti");
  EXPECT_EQ(rows.exitCode, 0);
  EXPECT_EQ(rows.output,
            "id,type,title,answer,note,level,weight\n"
            "1,0,\"红灯停\",1,\"备注\",3,0.25\n"
            "2,2,\"绿灯行\",134,,255,-2.5\n");
  const jet4test::RunResult config = jet4test::run("mdb-export -T '%Y-%m-%d %H:%M:%S' " + file + " config");
  // explaindate 43831.5 prints as 2020-01-01 12:00:00, the half day being noon.
  EXPECT_EQ(config.output, "ksmode,explaindate,title\n\"km1\",\"2020-01-01 12:00:00\",\"科目一 模拟考试\"\n");
}

}  // namespace
