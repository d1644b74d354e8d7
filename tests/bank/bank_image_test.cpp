/*
 * Checks BankImage, which takes a frame made of a header of kImageFrameHeaderSize bytes followed
 * by a serialized SQLite database. Table and column names are looked up without regard to case
 * while keeping their stored spelling. Frames with a bad length, header or content, or with extra
 * schema objects, are refused with an OpenError, and the database refuses both writes and schema
 * changes. alteredFrame produces the hostile frames by deserializing a good image, running one
 * statement on it and serializing it again.
 */
#include "bank/bank_image.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bank/bank_errors.h"
#include "bank/image_frame.h"
#include "image_fixture.h"
#include "sqlite/handles.h"

namespace bank {
namespace {

using banktest::imageFrame;
using banktest::shiti;

std::vector<unsigned char> bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A bank image with one more statement run on it, as a damaged or hostile helper could send.
std::string alteredFrame(const std::string& sql) {
  const std::string frame = imageFrame({shiti({1, 2}, {0, 1})});
  const sqlite::Database owner = sqlite::openMemoryDatabase<std::runtime_error>();
  sqlite3* db = owner.get();
  // Strips the frame header, leaving only the database bytes.
  const std::string image = frame.substr(kImageFrameHeaderSize);
  // sqlite3_deserialize with SQLITE_DESERIALIZE_FREEONCLOSE takes ownership of the buffer, so it
  // must come from sqlite3_malloc64 rather than from the string.
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
  std::copy(image.begin(), image.end(), copy);
  // RESIZEABLE lets the extra statement grow the database beyond its original size.
  sqlite3_deserialize(db, "main", copy, static_cast<sqlite3_int64>(image.size()),
                      static_cast<sqlite3_int64>(image.size()),
                      SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_int64 size = 0;
  // With flags 0, SQLite returns a fresh copy, which is freed with sqlite3_free below once it has
  // been copied into the result.
  unsigned char* altered = sqlite3_serialize(db, "main", &size, 0);
  // A new header is built for the new size, so the length checks pass and only the altered content
  // can cause the refusal.
  std::string result = imageFrameHeader(static_cast<std::uint64_t>(size)) +
                       std::string(reinterpret_cast<const char*>(altered), static_cast<std::size_t>(size));
  sqlite3_free(altered);
  return result;
}

TEST(BankImage, KeepsTheJetNamesAndTypesOfEveryTable) {
  const BankImage image(bytes(imageFrame(
      {shiti({1}, {0}), {"config", {{"ksmode", bank::JetType::Text}, {"explaindate", bank::JetType::DateTime}}, {}}})));
  // "CONFIG" finds the table stored as "config", and the returned name keeps the stored spelling.
  const JetTable* config = image.findTable("CONFIG");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->name, "config");
  ASSERT_EQ(config->columns.size(), 2u);
  EXPECT_EQ(config->columns[1].type, bank::JetType::DateTime);
  ASSERT_NE(config->findColumn("ExplainDate"), nullptr);
  EXPECT_EQ(config->findColumn("ExplainDate")->name, "explaindate");
  // Matching is by the whole name: the prefix "explain" does not find "explaindate".
  EXPECT_EQ(config->findColumn("explain"), nullptr);
  EXPECT_EQ(image.findTable("shiti")->findColumn("answer")->type, bank::JetType::LongInteger);
  EXPECT_EQ(image.findTable("missing"), nullptr);
}

TEST(BankImage, MalformedOrForeignImagesAreRefused) {
  const std::string good = imageFrame({shiti({1, 2}, {0, 1})});
  // Each case pairs a frame with text that the OpenError message must contain.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "shorter than its header"},
      {good.substr(0, good.size() - 1), "bytes arrived"},
      {good + "x", "bytes arrived"},
      {"JETBANK\x02" + good.substr(8), "header"},
      {imageFrameHeader(5) + "hello", "not a database"},
      {alteredFrame("CREATE VIEW t9 AS SELECT 1"), "not bank tables"},
      {alteredFrame("CREATE TABLE extra(x)"), "not bank tables"},
      {alteredFrame("CREATE TRIGGER t0x AFTER INSERT ON t0 BEGIN SELECT 1; END"), "not bank tables"},
      {alteredFrame("CREATE INDEX t0i ON t0(c1)"), "not bank tables"},
      {alteredFrame("DROP TABLE jet_columns"), "no such table"},
  };
  for (const auto& [frame, mention] : cases) {
    try {
      const BankImage image(bytes(frame));
      ADD_FAILURE() << "accepted an image that should mention " << mention;
    } catch (const OpenError& e) {
      EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
    }
  }
}

TEST(BankImage, TheImageCannotBeChanged) {
  const BankImage image(bytes(imageFrame({shiti({1, 2}, {0, 1})})));
  // A row deletion and a table creation must both fail on the image's connection.
  EXPECT_NE(sqlite3_exec(image.db(), "DELETE FROM t0", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_NE(sqlite3_exec(image.db(), "CREATE TABLE t5(x)", nullptr, nullptr, nullptr), SQLITE_OK);
}

}  // namespace
}  // namespace bank
