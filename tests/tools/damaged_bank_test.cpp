// exam-bank paper, check and dump on Access files whose table catalog a damaged page spoilt: each
// says the file is damaged, in the same words, and dump leaves OUT_DIR as it was. A catalog that
// reads cleanly and lacks a table is told as that.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>

#include "jet4_test_support.h"

namespace {

namespace fs = std::filesystem;
using bank::JetType;
using jet4test::examBank;
using jet4test::quote;
using jet4test::RunResult;
using jet4test::TempDir;

// The page size in bytes. spoilCatalogPages walks the built file in steps of this size.
constexpr std::size_t kPage = 4096;
using Bytes = std::vector<std::uint8_t>;

// A one-row config table whose explaindate is NULL.
jet4::Table config(const std::string& name) {
  return {name, {{"ksmode", JetType::Text}, {"explaindate", JetType::DateTime}, {"title", JetType::Text}},
          {{std::string("km4"), bank::Value{}, std::string("题库")}}};
}

// Ten columns; each of the three rows, with ids 1 to 3, fills all ten in column order, leaving
// item3, item4 and picture NULL.
jet4::Table shiti(const std::string& name) {
  jet4::Table table{name, {{"id", JetType::LongInteger}, {"type", JetType::Integer}, {"title", JetType::Text}}, {}};
  for (const char* item : {"item1", "item2", "item3", "item4", "picture"}) table.columns.push_back({item, JetType::Text});
  table.columns.push_back({"answer", JetType::Integer});
  table.columns.push_back({"explainid", JetType::LongInteger});
  for (std::int64_t id = 1; id <= 3; ++id)
    table.rows.push_back({id, std::int64_t{0}, std::string("题"), std::string("对"), std::string("错"), bank::Value{},
                          bank::Value{}, bank::Value{}, std::int64_t{1}, std::int64_t{0}});
  return table;
}

// Each ASCII character is followed by a zero byte, so "ab" becomes 61 00 62 00, as the names
// appear in the catalog. This holds only for ASCII input.
Bytes ucs2(const std::string& ascii) {
  Bytes bytes;
  for (const char c : ascii) bytes.insert(bytes.end(), {static_cast<std::uint8_t>(c), 0});
  return bytes;
}

// Every catalog row that names `from` names `to` instead, as a damaged page can make it.
void rename(Bytes& file, const std::string& from, const std::string& to) {
  // std::copy returns the position just past the rewritten name, so the search resumes after it.
  // The callers pass names of equal length (Konfig/config, Zhiti/shiti), so no other offset in the
  // file moves.
  const Bytes needle = ucs2(from);
  const Bytes name = ucs2(to);
  int found = 0;
  for (auto at = file.begin(); (at = std::search(at, file.end(), needle.begin(), needle.end())) != file.end(); ++found)
    at = std::copy(name.begin(), name.end(), at);
  // If the name never appears, the test fails here, so each damage case is known to have been
  // applied.
  ASSERT_GT(found, 0) << from;
}

std::uint32_t le32(const Bytes& file, std::size_t at) {
  // The top byte is widened before the shift by 24 so it cannot reach the sign bit of an int.
  return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | static_cast<std::uint32_t>(file[at + 3]) << 24;
}

// The data pages of the catalog (MSysObjects, whose definition is page 2) lose their page type.
void spoilCatalogPages(Bytes& file) {
  int spoilt = 0;
  // The scan starts at page 3 and stops before a partial page at the end of the file. A page
  // counts when its first byte is 0x01 and the little-endian word at offset 4 names page 2. The
  // type byte of each such page is changed.
  for (std::size_t page = 3; (page + 1) * kPage <= file.size(); ++page) {
    const std::size_t at = page * kPage;
    if (file[at] == 0x01 && le32(file, at + 4) == 2) {
      file[at] = 0x07;
      ++spoilt;
    }
  }
  ASSERT_GT(spoilt, 0);
}

// One damage case: the tables to build, how to damage the bytes, and the message every tool must
// print.
struct Damage {
  const char* what;
  std::vector<jet4::Table> tables;
  std::function<void(Bytes&)> spoil;
  std::string reason;  // what every tool says
};

// In the first case, four distinct tables are built, then the second pair is renamed so the
// catalog names config and shiti twice. In the second, the catalog's data pages are spoilt.
std::vector<Damage> damages() {
  return {
      {"a catalog that lists config and shiti twice",
       {config("config"), shiti("shiti"), config("Konfig"), shiti("Zhiti")},
       [](Bytes& b) {
         rename(b, "Konfig", "config");
         rename(b, "Zhiti", "shiti");
       },
       "the table catalog lists the table 'config' twice: the file is damaged"},
      {"a catalog whose data pages cannot be read", {config("config"), shiti("shiti")}, spoilCatalogPages,
       "the table catalog cannot be read through: the file is damaged"},
  };
}

// The bytes are built and damaged in memory, then written as data.mdb into a folder created here.
void writeBank(const fs::path& folder, const Damage& damage) {
  Bytes bytes = jet4::buildDatabase(damage.tables, jet4test::kCreationDate);
  damage.spoil(bytes);
  fs::create_directories(folder);
  std::ofstream(folder / "data.mdb", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
}

TEST(DamagedCatalog, EveryToolSaysTheFileIsDamagedInTheSameWords) {
  for (const Damage& damage : damages()) {
    SCOPED_TRACE(damage.what);
    TempDir dir;
    writeBank(dir / "bank", damage);
    const std::string bank = quote((dir / "bank").string());
    const RunResult paper = examBank("paper " + bank + " --seeds 0.1,0.2,0.3");
    const RunResult check = examBank("check " + bank);
    const RunResult dump = examBank("dump " + quote((dir / "bank" / "data.mdb").string()) + " " +
                                    quote((dir / "out").string()));
    // Each subcommand must exit 1 with the shared reason. It must not print a missing-table
    // message, which would mean the damage was taken for an absent table.
    for (const RunResult* run : {&paper, &check, &dump}) {
      EXPECT_EQ(run->exitCode, 1) << run->output;
      EXPECT_NE(run->output.find(damage.reason), std::string::npos) << run->output;
      EXPECT_EQ(run->output.find("has no table"), std::string::npos) << run->output;
      EXPECT_EQ(run->output.find("holds no tables"), std::string::npos) << run->output;
    }
    // A failed dump must not even create OUT_DIR.
    EXPECT_FALSE(fs::exists(dir / "out"));
  }
}

// Into an existing folder as into a new one, dump that fails writes nothing, also when the failure
// comes after the first table's file is in place: here a folder where shiti.csv belongs.
TEST(DamagedCatalog, DumpLeavesAnExistingFolderAsItWasWhenATableCannotBePlaced) {
  TempDir dir;
  jet4::writeDatabase(dir / "data.mdb", {config("config"), shiti("shiti")}, jet4test::kCreationDate);
  // A folder with a file inside sits where shiti.csv must go, so placing it fails after config.csv
  // could already have been placed.
  fs::create_directories(dir / "out" / "shiti.csv");
  std::ofstream(dir / "out" / "shiti.csv" / "notes.txt") << "mine\n";
  std::ofstream(dir / "out" / "config.csv") << "old\n";

  // --force is needed because out already holds config.csv.
  const RunResult result =
      examBank("dump " + quote((dir / "data.mdb").string()) + " " + quote((dir / "out").string()) + " --force");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find((dir / "out" / "shiti.csv").string() + ": cannot write the file"), std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("nothing was written"), std::string::npos) << result.output;
  // The old config.csv survives even though the new one was written first.
  EXPECT_EQ(jet4test::fileText(dir / "out" / "config.csv"), "old\n");
  EXPECT_EQ(jet4test::fileText(dir / "out" / "shiti.csv" / "notes.txt"), "mine\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir / "out")) names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  // Only the two original entries remain, so no scratch files are left behind.
  EXPECT_EQ(names, (std::vector<std::string>{"config.csv", "shiti.csv"}));

  // Once the obstacle is removed, the same command succeeds. This shows the failure came from that
  // folder alone, and the headers now carry name:type.
  fs::remove_all(dir / "out" / "shiti.csv");
  const RunResult again =
      examBank("dump " + quote((dir / "data.mdb").string()) + " " + quote((dir / "out").string()) + " --force");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_TRUE(jet4test::fileText(dir / "out" / "config.csv").starts_with("ksmode:text,"));
  EXPECT_TRUE(jet4test::fileText(dir / "out" / "shiti.csv").starts_with("id:long,"));
}

// The words for a clean catalog without config and for a config without rows are the same in
// paper and check.
TEST(DamagedCatalog, ACleanCatalogThatLacksATableOrARowIsToldSoAlike) {
  struct Case {
    const char* what;
    std::vector<jet4::Table> tables;
    std::string said;
  };
  // The copy keeps config's columns and drops its only row.
  jet4::Table empty = config("config");
  empty.rows.clear();
  const std::vector<Case> cases = {
      {"no config", {shiti("shiti")}, "the bank has no table 'config': the exam draws no paper"},
      {"a config without rows", {empty, shiti("shiti")},
       "the table 'config' has no row: the bank names no subject and draws no paper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::create_directories(dir / "bank");
    jet4::writeDatabase(dir / "bank" / "data.mdb", c.tables, jet4test::kCreationDate);
    const std::string bank = quote((dir / "bank").string());
    // paper and check must both print the same sentence for each case.
    for (const std::string& command : {"paper " + bank + " --seeds 0.1,0.2,0.3", "check " + bank}) {
      const RunResult run = examBank(command);
      EXPECT_EQ(run.exitCode, 1) << command;
      EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    }
  }
}

}  // namespace
