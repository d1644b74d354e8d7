/*
 * Tests PaperBuilder end to end against temporary banks built by TempBank. Each draw runs
 * buildPaper with fakes for the window, reporter and clock, then paper() walks the RecordSet and
 * reads id and type from each row. The fixture's explainDate_, examEndTime_ and subjectCode_
 * receive the builder's outputs and persist across draws within a test, as do the window's
 * recorded captions and heights. Fixed seeds make orders reproducible, while an empty seed list
 * uses ClockSeedSource on the fake clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bank/paper_builder.h"
#include "bank/paper_seed.h"
#include "bank/record_set.h"
#include "bank_fixture.h"
#include "paper_fakes.h"

namespace bank {
namespace {

using testbank::FakeClock;
using testbank::FakeReporter;
using testbank::FakeWindow;
using testbank::Question;
using testbank::Settings;
using testbank::TempBank;

// One drawn question as read back; defaulted equality lets whole papers be compared with ==.
struct Row {
  std::int32_t id;
  std::int32_t type;
  bool operator==(const Row&) const = default;
};

// Appends the groups in argument order, which becomes the row order of the bank's shiti table.
std::vector<Question> concat(std::initializer_list<std::vector<Question>> parts) {
  std::vector<Question> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class PaperBuilderTest : public ::testing::Test {
 protected:
  // Draws a paper from bank with the given seeds (drawn from the clock when empty).
  void draw(const TempBank& bank, std::vector<double> seeds = {}) {
    // Either source kind is held in a unique_ptr and passed to the builder as *source; it lives
    // until draw returns, past buildPaper.
    std::unique_ptr<SeedSource> source;
    if (seeds.empty()) {
      source = std::make_unique<ClockSeedSource>(clock_);
    } else {
      source = std::make_unique<FixedSeedSource>(std::move(seeds));
    }
    PaperBuilder builder(connection_, recordSet_, window_, clock_, *source, bank.folder(),
                         {explainDate_, examEndTime_, subjectCode_});
    builder.buildPaper();
  }

  std::vector<Row> paper() {
    std::vector<Row> rows;
    const std::int32_t count = recordSet_.recordCount();
    for (std::int32_t position = 0; position < count; ++position) {
      recordSet_.moveTo(position);
      // If readInteger does not write a field, -999 remains in it and fails any comparison against
      // an expected paper.
      Row row{-999, -999};
      recordSet_.readInteger("id", row.id);
      recordSet_.readInteger("type", row.type);
      rows.push_back(row);
    }
    return rows;
  }

  static std::vector<std::int32_t> typesOf(const std::vector<Row>& rows) {
    std::vector<std::int32_t> types;
    for (const Row& row : rows) types.push_back(row.type);
    return types;
  }

  // Expands runs such as {{0, 40}, {1, 60}} into 40 zeros followed by 60 ones, the expected type
  // sequence of a paper.
  static std::vector<std::int32_t> blocks(std::initializer_list<std::pair<std::int32_t, int>> runs) {
    std::vector<std::int32_t> types;
    for (const auto& [type, count] : runs) types.insert(types.end(), count, type);
    return types;
  }

  FakeWindow window_;
  FakeReporter reporter_;
  FakeClock clock_;
  Connection connection_;
  RecordSet recordSet_{reporter_};
  double explainDate_ = 0;
  double examEndTime_ = 0;
  std::int32_t subjectCode_ = 0;
};

// Rnd(0.1234567 - id) for ids 1..5: 0.038, 0.631, 0.917, 0.167, 0.310 (ascending: 1 4 5 2 3);
// Rnd(0.7654321 - id): 0.152, 0.590, 0.896, 0.146, 0.799 (ascending: 4 1 2 5 3).
TEST_F(PaperBuilderTest, Km1OrdersEachBlockByItsSeed) {
  TempBank bank;
  bank.build({"km1", "", "科目一 模拟考试"},
             concat({testbank::questions(0, 1, 5), testbank::questions(1, 1, 5),
                     testbank::questions(2, 1, 5)}));

  // The type 0 block follows the first seed's ascending order and the type 1 block the second's,
  // and no type 2 question appears; swapping the seeds swaps the two orders.
  draw(bank, {0.1234567, 0.7654321, 0.5});
  EXPECT_EQ(paper(), (std::vector<Row>{{1, 0}, {4, 0}, {5, 0}, {2, 0}, {3, 0},
                                       {4, 1}, {1, 1}, {2, 1}, {5, 1}, {3, 1}}));
  draw(bank, {0.7654321, 0.1234567, 0.5});
  EXPECT_EQ(paper(), (std::vector<Row>{{4, 0}, {1, 0}, {2, 0}, {5, 0}, {3, 0},
                                       {1, 1}, {4, 1}, {5, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(subjectCode_, 1);
  EXPECT_TRUE(reporter_.messages.empty());
}

// Km4 keys are Rnd(-(id + seed)): with seed 1, Rnd(-1) = 0.224 (id 0), Rnd(-10) = 0.328
// (id 9), Rnd(-2) = 0.713 (id 1); with seed 0.5, Rnd(-0.5) = 0.724 (id 0) and
// Rnd(-123.5) = 0.797 (id 123).
TEST_F(PaperBuilderTest, Km4OrdersEachBlockByItsSeed) {
  TempBank bank;
  std::vector<Question> shiti;
  for (const auto& [id, type] : std::vector<Row>{{1, 0}, {9, 0}, {0, 0}, {123, 1}, {0, 1},
                                                 {1, 2}, {9, 2}, {0, 2}}) {
    shiti.push_back(testbank::questions(type, id, 1).front());
  }
  bank.build({"km4", "", "科目四"}, shiti);
  // The seeds apply to types 0, 1 and 2 in turn. Type 0 ids 0, 9, 1 sort by 0.224, 0.328, 0.713;
  // type 1 id 0 at 0.724 precedes 123 at 0.797; type 2 uses seed 1 again and so matches type 0's
  // order.
  draw(bank, {1, 0.5, 1});
  EXPECT_EQ(paper(), (std::vector<Row>{{0, 0}, {9, 0}, {1, 0}, {0, 1}, {123, 1},
                                       {0, 2}, {9, 2}, {1, 2}}));
  EXPECT_EQ(subjectCode_, 4);
}

TEST_F(PaperBuilderTest, FullPapersHaveTheirBlocksAndSettings) {
  TempBank km1;
  km1.build({"km1", "", "科目一"},
            concat({testbank::questions(1, 1000, 80), testbank::questions(0, 1, 70),
                    testbank::questions(2, 500, 30), testbank::questions(3, 600, 10)}));
  TempBank km4;
  km4.build({"km4", "2020-01-02 12:00:00", "科目四 安全文明"},
            concat({testbank::questions(0, 1, 30), testbank::questions(1, 100, 40),
                    testbank::questions(2, 200, 12), testbank::questions(-1, 300, 5)}));

  // Preset to a nonzero value, so the check below shows the builder overwrites it when explaindate
  // is NULL.
  explainDate_ = 99;
  draw(km1);
  EXPECT_EQ(explainDate_, 0) << "a NULL explaindate reads as 0";
  const std::vector<Row> first = paper();
  // km1 takes 40 of type 0, then 60 of type 1, whatever order shiti lists them in, and leaves out
  // types 2 and 3.
  EXPECT_EQ(typesOf(first), blocks({{0, 40}, {1, 60}}));
  EXPECT_EQ(subjectCode_, 1);
  // The end time is the clock's 46000.5 plus 45 minutes as a fraction of a 1440-minute day; km4
  // below gets 30 minutes.
  EXPECT_NEAR(examEndTime_, 46000.5 + 45.0 / 1440, 1e-9);
  EXPECT_EQ(window_.captions, std::vector<std::string>{"科目一"});
  // Only km4 draws record window and card-frame heights; a km1 draw records none.
  EXPECT_TRUE(window_.windowHeights.empty());
  EXPECT_TRUE(window_.cardFrameHeights.empty());

  draw(km1);
  const std::vector<Row> second = paper();
  EXPECT_EQ(typesOf(second), typesOf(first));
  // The fake clock does not move between these draws, yet the papers must still differ in order or
  // questions.
  EXPECT_NE(second, first) << "two papers in one clock tick drew the same questions in order";

  clock_.time = 46001.25;
  draw(km4);
  const std::vector<Row> rows = paper();
  // km4 takes 20 of type 0, 25 of type 1 and 5 of type 2, 50 questions with every (id, type) pair
  // distinct; type -1 is left out.
  EXPECT_EQ(typesOf(rows), blocks({{0, 20}, {1, 25}, {2, 5}}));
  std::set<std::pair<std::int32_t, std::int32_t>> distinct;
  for (const Row& row : rows) distinct.insert({row.id, row.type});
  EXPECT_EQ(distinct.size(), 50u);
  EXPECT_EQ(subjectCode_, 4);
  // The explaindate 2020-01-02 12:00:00 reads back as day number 43832.5.
  EXPECT_EQ(explainDate_, 43832.5);
  EXPECT_NEAR(examEndTime_, 46001.25 + 30.0 / 1440, 1e-9);
  // Captions accumulate across draws in this test, one per draw: the km1 title twice, then the km4
  // title.
  EXPECT_EQ(window_.captions, (std::vector<std::string>{"科目一", "科目一", "科目四 安全文明"}));
  EXPECT_EQ(window_.windowHeights, std::vector<int>{478});
  EXPECT_EQ(window_.cardFrameHeights, std::vector<int>{73});

  draw(km4);
  // A second km4 draw records the same heights again.
  EXPECT_EQ(window_.windowHeights, (std::vector<int>{478, 478}));
  EXPECT_EQ(window_.cardFrameHeights, (std::vector<int>{73, 73}));
  EXPECT_TRUE(reporter_.messages.empty());
}

TEST_F(PaperBuilderTest, OtherModesDrawNoPaper) {
  // ksmode must equal km1 or km4 exactly; a change of case, surrounding spaces, another subject
  // and empty text all draw nothing.
  for (const char* mode : {"KM1", "km1 ", "Km4", " km4", "km2", ""}) {
    TempBank bank;
    bank.build({mode, "", "标题"}, concat({testbank::questions(0, 1, 50),
                                             testbank::questions(1, 100, 70)}));
    subjectCode_ = 0;
    examEndTime_ = 0;
    draw(bank);
    // With no paper drawn, the record set keeps the one config row it read, so ksmode reads back;
    // the caption is still taken from title.
    EXPECT_EQ(recordSet_.recordCount(), 1) << "the settings row stays the result: " << mode;
    EXPECT_EQ(recordSet_.readText("ksmode"), mode);
    EXPECT_EQ(subjectCode_, 0) << mode;
    EXPECT_EQ(examEndTime_, 0) << mode;
    EXPECT_EQ(window_.captions.back(), "标题");
  }
  EXPECT_TRUE(window_.windowHeights.empty());
  EXPECT_TRUE(reporter_.messages.empty());
}

TEST_F(PaperBuilderTest, MissingBankShowsOneMessageAndLeavesNoPaper) {
  TempBank bank;  // no data.mdb in it
  explainDate_ = 123.5;
  draw(bank);
  EXPECT_EQ(reporter_.messages.size(), 1u);
  // The connection is left closed and the record set unopened (recordCount -1); explainDate_ is
  // reset to 0 and the caption is set to empty text.
  EXPECT_FALSE(connection_.isOpen());
  EXPECT_EQ(window_.captions, std::vector<std::string>{""});
  EXPECT_EQ(recordSet_.recordCount(), -1);
  EXPECT_EQ(explainDate_, 0);
  EXPECT_EQ(subjectCode_, 0);
  EXPECT_EQ(examEndTime_, 0);
}

TEST_F(PaperBuilderTest, MissingQuestionTableShowsOneMessageAfterSettingTheSubject) {
  TempBank bank;
  // Only config exists, with an empty explaindate and no shiti table.
  bank.buildTables({{"config", "ksmode,explaindate:datetime,title\nkm4,,无题库\n"}});
  draw(bank);
  EXPECT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(recordSet_.recordCount(), -1);
  // Subject and end time are already set from config when the missing shiti table is reported.
  EXPECT_EQ(subjectCode_, 4);
  EXPECT_NEAR(examEndTime_, 46000.5 + 30.0 / 1440, 1e-9);
  EXPECT_EQ(window_.captions, std::vector<std::string>{"无题库"});
}

TEST_F(PaperBuilderTest, ShortBlocksGiveAShorterPaper) {
  TempBank bank;
  bank.build({"km4", "", "少题"},
             concat({testbank::questions(2, 300, 2), testbank::questions(0, 1, 3),
                     testbank::questions(1, 100, 30), testbank::questions(5, 400, 10)}));
  draw(bank);
  EXPECT_EQ(recordSet_.recordCount(), 30);
  // km4 asks for 20, 25 and 5, but the bank has only 3 of type 0 and 2 of type 2, so the paper
  // holds 3 + 25 + 2 = 30, and type 5 is ignored.
  EXPECT_EQ(typesOf(paper()), blocks({{0, 3}, {1, 25}, {2, 2}}));
}

TEST_F(PaperBuilderTest, OnlyTypesOfTheSubjectEnterThePaper) {
  TempBank bank;
  bank.build({"km1", "", "类型"},
             concat({testbank::questions(-1, 1, 10), testbank::questions(3, 20, 10),
                     testbank::questions(2, 40, 10), testbank::questions(0, 60, 4),
                     testbank::questions(1, 80, 6), testbank::questions(255, 90, 10)}));
  draw(bank);
  // Types -1, 3, 2 and 255 are left out of km1, and the only 4 and 6 questions of types 0 and 1
  // are all taken.
  EXPECT_EQ(typesOf(paper()), blocks({{0, 4}, {1, 6}}));
}

TEST_F(PaperBuilderTest, IdsOfZeroAndBelowAreDrawnReproducibly) {
  TempBank bank;
  bank.build({"km1", "", "编号"},
             concat({testbank::questions(0, -5, 8), testbank::questions(1, -3, 4)}));
  // Ids -5 to 2 of type 0 and -3 to 0 of type 1 must all be drawn, and the same seeds must repeat
  // the same order.
  draw(bank, {1, 0.25, 0.5});
  const std::vector<Row> first = paper();
  EXPECT_EQ(typesOf(first), blocks({{0, 8}, {1, 4}}));
  std::set<std::int32_t> judgementIds;
  for (const Row& row : first) {
    if (row.type == 0) judgementIds.insert(row.id);
  }
  EXPECT_EQ(judgementIds, (std::set<std::int32_t>{-5, -4, -3, -2, -1, 0, 1, 2}));
  draw(bank, {1, 0.25, 0.5});
  EXPECT_EQ(paper(), first);
}

TEST_F(PaperBuilderTest, LargeBankDrawsDistinctQuestions) {
  TempBank bank;
  // 100000 questions, 50000 of each type: the 100 drawn ids are all different, and a second
  // clock-seeded draw gives a different paper.
  bank.build({"km1", "", "十万题"},
             concat({testbank::questions(0, 1, 50000), testbank::questions(1, 50001, 50000)}));
  draw(bank);
  const std::vector<Row> rows = paper();
  EXPECT_EQ(typesOf(rows), blocks({{0, 40}, {1, 60}}));
  std::set<std::int32_t> ids;
  for (const Row& row : rows) ids.insert(row.id);
  EXPECT_EQ(ids.size(), 100u);
  draw(bank);
  EXPECT_NE(paper(), rows);
}

}  // namespace
}  // namespace bank
