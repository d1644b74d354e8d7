// The record set on real .mdb banks written by exam-bank and read by the bank-import helper.

#include "bank/record_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bank_fixture.h"
#include "paper_fakes.h"

namespace bank {
namespace {

// Placed in the variable before readInteger, so a test can tell a read that leaves it alone from
// one that writes 0.
constexpr std::int32_t kUntouched = 12345;

// One bank for every test of the suite: a settings table, a small question table and a table
// with one field of each type the bank tool writes, the second row all NULL.
class RecordSetTest : public ::testing::Test {
 protected:
  // Built once for the whole suite. Each table's text has a header line of field names, each with
  // an optional ":type", and one line per row; an empty cell stands for NULL.
  static void SetUpTestSuite() {
    bank_ = std::make_unique<testbank::TempBank>();
    bank_->buildTables({
        {"config", "ksmode,explaindate:datetime,title\nkm1,2020-01-02 03:04:05,模拟考试\n"},
        {"shiti",
         "id:long,type:integer,title:memo,item1,item2,item3,item4,picture,answer:long,explainid:long\n"
         "1,0,题一,对,错,,,p1.jpg,1,0\n2,1,题二,A,B,C,D,,3,17\n3,2,题三,A,B,C,D,,134,0\n"},
        {"typed",
         "b:byte,i:integer,l:long,d:double,dt:datetime,t:text,m:memo\n"
         "7,-300,123456,2.5,2020-01-02 03:04:05,文字,长文本\n,,,,,,\n"},
    });
  }
  // Drops the suite's bank once every test has run.
  static void TearDownTestSuite() { bank_.reset(); }

  // Each test opens a fresh connection to the shared bank without a password and binds records_ to
  // it; the assertion stops the test with lastError if the open fails.
  void SetUp() override {
    connection_.openConnection(path(), "");
    ASSERT_TRUE(connection_.isOpen()) << connection_.lastError();
    records_.bindRecordSet(connection_);
  }

  static std::string path() { return bank_->folder() + "/data.mdb"; }

  // Gives kUntouched back when readInteger left the variable alone.
  std::int32_t integer(const char* field) const {
    std::int32_t value = kUntouched;
    records_.readInteger(field, value);
    return value;
  }

  // Shared by all tests through the static accessor path().
  static std::unique_ptr<testbank::TempBank> bank_;
  testbank::FakeReporter reporter_;
  Connection connection_;
  // Declared after reporter_, so reporter_ is already constructed when records_ is given it here.
  RecordSet records_{reporter_};
};

std::unique_ptr<testbank::TempBank> RecordSetTest::bank_;

TEST_F(RecordSetTest, SettingsRowReadsAsTheBankHoldsIt) {
  records_.openQuery("select * from config");
  EXPECT_TRUE(reporter_.messages.empty());
  // recordCount is the number of rows in the current result.
  EXPECT_EQ(records_.recordCount(), 1);
  EXPECT_EQ(records_.readText("ksmode"), "km1");
  EXPECT_EQ(records_.readText("title"), "模拟考试");
  // 2 January 2020 is day 43832; 03:04:05 is 11045 seconds into it.
  EXPECT_DOUBLE_EQ(records_.readDateTime("explaindate"), 43832 + 11045.0 / 86400);
}

// What each of the three read functions must give for one field on the current row.
struct FieldRead {
  const char* field;
  std::string text;          // readText
  std::int32_t integer;      // readInteger, kUntouched when the variable must stay as it was
  double dateTime;           // readDateTime
};

// On the row with values, readInteger writes only for the byte, integer and long fields;
// readDateTime gives numbers as they are and 0 for text; a missing field reads as "", untouched
// and 0.
TEST_F(RecordSetTest, EachTypeOfFieldOnARowWithValuesAndOnANullRow) {
  records_.openQuery("select * from typed");
  ASSERT_EQ(records_.recordCount(), 2);
  const double day = 43832 + 11045.0 / 86400;
  const std::vector<FieldRead> values = {
      {"b", "7", 7, 7},
      {"i", "-300", -300, -300},
      {"l", "123456", 123456, 123456},
      {"d", "2.5", kUntouched, 2.5},
      {"dt", "2020-01-02 03:04:05", kUntouched, day},
      {"t", "文字", kUntouched, 0},
      {"m", "长文本", kUntouched, 0},
      {"L", "123456", 123456, 123456},  // field names match without regard to case
      {"nosuchfield", "", kUntouched, 0},
  };
  for (const FieldRead& read : values) {
    EXPECT_EQ(records_.readText(read.field), read.text) << read.field;
    EXPECT_EQ(integer(read.field), read.integer) << read.field;
    EXPECT_DOUBLE_EQ(records_.readDateTime(read.field), read.dateTime) << read.field;
  }
  // Position 1 is the second row, the all-NULL one: integer fields read 0 there, and every other
  // field leaves the variable untouched.
  records_.moveTo(1);
  const std::vector<FieldRead> nulls = {
      {"b", "", 0, 0},          {"i", "", 0, 0},          {"l", "", 0, 0},
      {"d", "", kUntouched, 0}, {"dt", "", kUntouched, 0}, {"t", "", kUntouched, 0},
      {"m", "", kUntouched, 0}, {"nosuchfield", "", kUntouched, 0},
  };
  for (const FieldRead& read : nulls) {
    EXPECT_EQ(records_.readText(read.field), read.text) << read.field;
    EXPECT_EQ(integer(read.field), read.integer) << read.field;
    EXPECT_EQ(records_.readDateTime(read.field), read.dateTime) << read.field;
  }
  // No read above, the missing field included, shows a message.
  EXPECT_TRUE(reporter_.messages.empty());
}

// Positions start at 0, and rows keep the table's order, so the row at position p holds id p + 1.
TEST_F(RecordSetTest, MovingAddressesRowsByPosition) {
  records_.openQuery("select * from shiti");
  ASSERT_EQ(records_.recordCount(), 3);
  EXPECT_EQ(records_.readText("title"), "题一");  // the first row is current after the query
  for (std::int32_t position : {2, 0, 1, 2}) {
    records_.moveTo(position);
    EXPECT_EQ(integer("id"), position + 1);
  }
  // The loop ended at position 2, the row with id 3.
  EXPECT_EQ(integer("answer"), 134);
  records_.moveTo(1);
  EXPECT_EQ(records_.readText("item4"), "D");
  EXPECT_EQ(integer("explainid"), 17);
  EXPECT_EQ(integer("type"), 1);
  records_.moveTo(0);
  EXPECT_EQ(records_.readText("picture"), "p1.jpg");
  // An empty cell in the bank reads back as "".
  EXPECT_EQ(records_.readText("item3"), "");
}

// With a result but no current row: texts "", date-times 0, and readInteger writes 0 into a
// field that exists (a missing field or a non-integer one still leaves the variable alone).
TEST_F(RecordSetTest, NoCurrentRowAfterMovingOutside) {
  records_.openQuery("select * from typed");
  // 2 is one past the last row; -2147483647 - 1 is the smallest int32_t.
  for (std::int32_t position : {2, 3, 1000, -1, -2147483647 - 1}) {
    records_.moveTo(position);
    // Moving outside keeps the result: only the current row is gone.
    EXPECT_EQ(records_.recordCount(), 2) << position;
    EXPECT_EQ(records_.readText("t"), "") << position;
    EXPECT_EQ(records_.readText("b"), "") << position;
    EXPECT_EQ(records_.readDateTime("dt"), 0) << position;
    EXPECT_EQ(integer("l"), 0) << position;
    EXPECT_EQ(integer("b"), 0) << position;
    EXPECT_EQ(integer("d"), kUntouched) << position;
    EXPECT_EQ(integer("nosuchfield"), kUntouched) << position;
  }
  // Moving back inside finds the row again.
  records_.moveTo(0);
  EXPECT_EQ(integer("b"), 7);
}

// The state of a record set that holds no result: never opened, after a failed query, and
// with no connection at all.
TEST_F(RecordSetTest, NoResultOpen) {
  // A reporter of its own, so the count below holds only messages from these two record sets: the
  // one failed query shows one message, and the reads and moves show none.
  testbank::FakeReporter otherReporter;
  RecordSet fresh(otherReporter);
  RecordSet failed(otherReporter);
  failed.bindRecordSet(connection_);
  failed.openQuery("select * from shiti");
  // A first successful query, so the failure after it must drop an existing result, not merely
  // leave none.
  ASSERT_EQ(failed.recordCount(), 3);
  failed.openQuery("select * from nosuchtable");
  for (RecordSet* records : {&fresh, &failed}) {
    EXPECT_EQ(records->recordCount(), -1);
    // Moving does not make a result appear.
    records->moveTo(0);
    EXPECT_EQ(records->recordCount(), -1);
    EXPECT_EQ(records->readText("title"), "");
    EXPECT_EQ(records->readDateTime("id"), 0);
    std::int32_t value = kUntouched;
    records->readInteger("id", value);
    EXPECT_EQ(value, kUntouched);
  }
  EXPECT_EQ(otherReporter.messages.size(), 1u);
}

TEST_F(RecordSetTest, ANewQueryReplacesTheResultAndStartsAtItsFirstRow) {
  records_.openQuery("select * from shiti");
  records_.moveTo(2);
  // The new query starts at row 0 even though the last position was 2, and answer, a field of
  // shiti only, now reads "".
  records_.openQuery("select * from config");
  EXPECT_EQ(records_.recordCount(), 1);
  EXPECT_EQ(records_.readText("ksmode"), "km1");
  EXPECT_EQ(records_.readText("answer"), "");
}

// Every failed query shows exactly one message with a description, and leaves no result.
TEST_F(RecordSetTest, FailedQueriesShowOneMessageEach) {
  // Each case holds the text to open, the kind argument given to openQuery, and a piece its one
  // message must contain.
  struct Failure {
    std::string sql;
    int kind;
    std::string mention;
  };
  const std::vector<Failure> failures = {
      {"select * from nosuchtable", 1, "nosuchtable"},
      {"(SELECT top 40 * FROM shiti where kind=0 ORDER BY Rnd(0.5-id))", 1, "kind"},
      {"(SELECT top 40 * FROM shiti where type=0 ORDER BY Rnd(0.5-number))", 1, "number"},
      {"select title from shiti", 1, "title"},
      {"select * from shiti where type=0", 1, "where"},
      {"drop table shiti", 1, "drop"},
      {"(SELECT top 40 * FROM shiti where type=0 ORDER BY Rnd(0.5-id)) union (SELECT top 60 * FROM shiti where "
       "type=1 ORDER BY Rnd(0.5-id))",
       1, "("},
      {"shiti", 2, "kind 2"},
  };
  for (const Failure& failure : failures) {
    // A good query first, so the -1 afterwards proves the failure cleared that result; clearing
    // the messages keeps the count to this failure alone.
    records_.openQuery("select * from shiti");
    reporter_.messages.clear();
    records_.openQuery(failure.sql, failure.kind);
    ASSERT_EQ(reporter_.messages.size(), 1u) << failure.sql;
    EXPECT_NE(reporter_.messages[0].find(failure.mention), std::string::npos) << reporter_.messages[0];
    EXPECT_EQ(records_.recordCount(), -1) << failure.sql;
  }
}

// A record set never bound to a connection refuses the query with "not bound".
TEST_F(RecordSetTest, QueriesWithoutAnOpenConnectionFailWithTheReason) {
  testbank::FakeReporter reporter;
  RecordSet unbound(reporter);
  unbound.openQuery("select * from config");
  ASSERT_EQ(reporter.messages.size(), 1u);
  EXPECT_NE(reporter.messages[0].find("not bound"), std::string::npos);

  Connection missing;
  // Opening a missing file fails, and a query through that connection shows the connection's
  // reason.
  missing.openConnection(bank_->folder() + "/nosuch.mdb", "");
  RecordSet onMissing(reporter);
  onMissing.bindRecordSet(missing);
  onMissing.openQuery("select * from config");
  ASSERT_EQ(reporter.messages.size(), 2u);
  EXPECT_NE(reporter.messages[1].find("Could not find file"), std::string::npos) << reporter.messages[1];
  EXPECT_EQ(onMissing.recordCount(), -1);
  EXPECT_EQ(onMissing.readText("ksmode"), "");
}

TEST_F(RecordSetTest, APasswordIsRefusedWithAClearReason) {
  Connection connection;
  // A password is refused; opening again without it succeeds and clears lastError.
  connection.openConnection(path(), "secret");
  EXPECT_FALSE(connection.isOpen());
  EXPECT_NE(connection.lastError().find("password"), std::string::npos) << connection.lastError();
  connection.openConnection(path(), "");
  EXPECT_TRUE(connection.isOpen());
  EXPECT_TRUE(connection.lastError().empty());
}

TEST_F(RecordSetTest, ReopeningClosesThePreviousConnectionFirst) {
  // connection_ is already open from SetUp: the failed reopen leaves it closed with no image, so
  // the bank opened before is not kept.
  connection_.openConnection(bank_->folder() + "/nosuch.mdb", "");
  EXPECT_FALSE(connection_.isOpen());
  EXPECT_EQ(connection_.image(), nullptr);
  connection_.openConnection(path(), "");
  EXPECT_TRUE(connection_.isOpen());
}

}  // namespace
}  // namespace bank
