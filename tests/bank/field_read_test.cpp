// Fields read by the value rules on a real .mdb bank written by exam-bank and read by the
// bank-import helper: each type the bank tool writes, NULLs, and fields the table lacks.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bank/bank_source.h"
#include "bank/image_rows.h"
#include "bank_fixture.h"
#include "sqlite/handles.h"

namespace bank {
namespace {

// The expected reads of one field on the row with values, in each of the three forms
// SelectedFields gives.
struct FieldRead {
  std::string_view field;
  std::string text;
  std::int32_t integer;
  double dateTime;
};

TEST(FieldRead, EachTypeOfFieldOnARowWithValuesAndOnANullRow) {
  testbank::TempBank bank;
  bank.buildTables({
      {"config", "ksmode\nkm1\n"},
      {"typed",
       "b:byte,i:integer,l:long,d:double,dt:datetime,t:text,m:memo\n"
       "7,-300,123456,2.5,2020-01-02 03:04:05,文字,长文本\n,,,,,,\n"},
  });
  BankSource source;
  const auto image = source.open(bankPath(bank.folder()));
  // The table was built as "typed"; the lookup by "TYPED" passes only if table names match without
  // regard to case.
  const JetTable* typed = image->findTable("TYPED");
  ASSERT_NE(typed, nullptr);
  // 11045 seconds is 3 × 3600 + 4 × 60 + 5, divided by 86400 to give the fraction of the day.
  const double day = 43832 + 11045.0 / 86400;  // 2 January 2020, 03:04:05
  // Whole-number fields read alike in all three forms, the double, date-time and text fields read
  // 0 as integers, and a field the table lacks reads as empty text and zeros.
  const std::vector<FieldRead> values = {
      {"b", "7", 7, 7},
      {"i", "-300", -300, -300},
      {"l", "123456", 123456, 123456},
      {"d", "2.5", 0, 2.5},
      {"dt", "2020-01-02 03:04:05", 0, day},
      {"t", "文字", 0, 0},
      {"m", "长文本", 0, 0},
      {"L", "123456", 123456, 123456},  // field names match without regard to case
      {"nosuchfield", "", 0, 0},
  };
  std::vector<std::string_view> names;
  for (const FieldRead& read : values) names.push_back(read.field);
  // The loops below read column i as values[i], relying on the select list keeping the order of
  // names, the missing field included.
  const SelectedFields fields(*typed, names);
  const sqlite::Statement rows =
      sqlite::prepareStatement<std::runtime_error>(image->db(), "SELECT " + fields.selectList() + " FROM " + typed->sqlName + " ORDER BY rowid");
  ASSERT_EQ(sqlite3_step(rows.get()), SQLITE_ROW);
  for (int i = 0; i < static_cast<int>(values.size()); ++i) {
    const FieldRead& read = values[static_cast<std::size_t>(i)];
    EXPECT_EQ(fields.text(rows.get(), i), read.text) << read.field;
    EXPECT_EQ(fields.integer(rows.get(), i), read.integer) << read.field;
    EXPECT_DOUBLE_EQ(fields.dateTime(rows.get(), i), read.dateTime) << read.field;
  }
  // The second row's empty fields are NULLs, and each field, present or not, reads as empty text
  // and zeros.
  ASSERT_EQ(sqlite3_step(rows.get()), SQLITE_ROW);
  for (int i = 0; i < static_cast<int>(values.size()); ++i) {
    SCOPED_TRACE(values[static_cast<std::size_t>(i)].field);
    EXPECT_EQ(fields.text(rows.get(), i), "");
    EXPECT_EQ(fields.integer(rows.get(), i), 0);
    EXPECT_EQ(fields.dateTime(rows.get(), i), 0);
  }
  EXPECT_EQ(sqlite3_step(rows.get()), SQLITE_DONE);
}

TEST(FieldRead, TheSettingsRowReadsAsTheBankHoldsIt) {
  testbank::TempBank bank;
  bank.buildTables({{"config", "ksmode,explaindate:datetime,title\nkm1,2020-01-02 03:04:05,模拟考试\n"},
                    {"shiti", "id:long,type:integer,title,answer:long\n1,0,题一,1\n"}});
  BankSource source;
  const Settings settings = source.open(bankPath(bank.folder()))->settings();
  EXPECT_EQ(settings.ksmode, "km1");
  EXPECT_EQ(settings.caption, "模拟考试");
  EXPECT_DOUBLE_EQ(settings.explainDate, 43832 + 11045.0 / 86400);
}

}  // namespace
}  // namespace bank
