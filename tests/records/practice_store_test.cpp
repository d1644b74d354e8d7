// What the store keeps of practice: each question's tally, the starred questions, where each
// mode was left, and the candidate's named settings.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "practice/book_rule.h"
#include "records/setting_names.h"
#include "records/store.h"
#include "store_fixture.h"

namespace {

using records::PaperQuestion;
using records::PracticePlace;
using records::PracticeStat;
using records::Store;
using recordstest::kKm1;
using recordstest::kKm4;
using recordstest::TempFolder;

// Each test gets a fresh temporary folder and a store opened in it; folder is declared first so it
// exists before store is built from it.
class PracticeStoreTest : public testing::Test {
 protected:
  TempFolder folder;
  Store store{folder.store()};
};

// A PracticeStat compares as question id, the question's second value, right count, wrong count
// and last answer time; right, wrong, right at 10, 20 and 30 gives {5, 55, 2, 1, 30}.
TEST_F(PracticeStoreTest, EachAnswerCountsInItsQuestionsTallyUntilTheQuestionChanges) {
  struct Answer {
    PaperQuestion question;
    bool right;
    std::int64_t at;
  };
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    std::vector<PracticeStat> stats;
  };
  // A new second value for the same id starts the tally again, so {5, -56} keeps only the answer
  // at 30; stats come back ordered by id, 2 before 9.
  const Case cases[] = {
      {"none", {}, {}},
      {"one right", {{{5, 55}, true, 10}}, {{5, 55, 1, 0, 10}}},
      {"one wrong", {{{5, 55}, false, 10}}, {{5, 55, 0, 1, 10}}},
      {"right, wrong, right", {{{5, 55}, true, 10}, {{5, 55}, false, 20}, {{5, 55}, true, 30}}, {{5, 55, 2, 1, 30}}},
      {"a changed question starts again",
       {{{5, 55}, true, 10}, {{5, 55}, false, 20}, {{5, -56}, true, 30}},
       {{5, -56, 1, 0, 30}}},
      {"by question id",
       {{{9, 99}, false, 10}, {{2, 22}, true, 11}, {{9, 99}, false, 12}},
       {{2, 22, 1, 0, 11}, {9, 99, 0, 2, 12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case opens its own store in its own folder, so no tally carries over from an earlier
    // case.
    TempFolder other;
    Store s(other.store());
    // The book rule goes with every answer because the same call also keeps the book, as the next
    // test shows.
    for (const Answer& a : c.answers) s.recordPracticeAnswer(kKm1, a.question, a.right, a.at, practice::bookRule());
    EXPECT_EQ(s.practiceStats(kKm1), c.stats);
    EXPECT_TRUE(s.practiceStats(kKm4).empty()) << "another bank's tally is its own";
  }
}

TEST_F(PracticeStoreTest, APracticeAnswerStillKeepsTheBook) {
  // A wrong answer puts the question in the book; the right answer after it stays on the entry,
  // and a second right answer takes it out.
  store.recordPracticeAnswer(kKm1, {5, 55}, false, 10, practice::bookRule());
  store.recordPracticeAnswer(kKm1, {5, 55}, true, 11, practice::bookRule());
  ASSERT_EQ(store.book(kKm1).size(), 1u);
  EXPECT_EQ(store.book(kKm1)[0], (records::BookEntry{5, 55, 1, 10, 1}));
  store.recordPracticeAnswer(kKm1, {5, 55}, true, 12, practice::bookRule());
  EXPECT_TRUE(store.book(kKm1).empty());
  // Leaving the book does not touch the tally: all three answers still count.
  EXPECT_EQ(store.practiceStats(kKm1), (std::vector<PracticeStat>{{5, 55, 2, 1, 12}}));
}

TEST_F(PracticeStoreTest, StarsComeBackInTheOrderTheyWereGiven) {
  struct Star {
    PaperQuestion question;
    bool on;
    std::int64_t at;
  };
  struct Case {
    const char* name;
    std::vector<Star> stars;
    std::vector<PaperQuestion> favourites;
  };
  // Favourites are ordered by star time, with equal times by id; starring again moves a question
  // last, unstarring one never starred does nothing, and a star on a changed question replaces the
  // old one.
  const Case cases[] = {
      {"none", {}, {}},
      {"by the time starred", {{{7, 77}, true, 30}, {{3, 33}, true, 20}, {{9, 99}, true, 40}},
       {{3, 33}, {7, 77}, {9, 99}}},
      {"same time: by id", {{{7, 77}, true, 30}, {{3, 33}, true, 30}}, {{3, 33}, {7, 77}}},
      {"taken away", {{{7, 77}, true, 30}, {{3, 33}, true, 31}, {{7, 77}, false, 32}}, {{3, 33}}},
      {"starred again goes last", {{{7, 77}, true, 30}, {{3, 33}, true, 31}, {{7, 77}, true, 32}},
       {{3, 33}, {7, 77}}},
      {"a star on a changed question names it as it is now", {{{7, 77}, true, 30}, {{7, -78}, true, 31}}, {{7, -78}}},
      {"taking away a star never given", {{{7, 77}, false, 30}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder other;
    Store s(other.store());
    // Only kKm4 is starred here, so kKm1 must stay empty.
    for (const Star& star : c.stars) s.setFavourite(kKm4, star.question, star.on, star.at);
    EXPECT_EQ(s.favourites(kKm4), c.favourites);
    EXPECT_TRUE(s.favourites(kKm1).empty());
  }
}

// A place is kept per bank and mode name; setting it again overwrites both position and time, so
// in_order on kKm1 ends as {13, 103}.
TEST_F(PracticeStoreTest, EachModeOfEachBankKeepsOnePlace) {
  EXPECT_EQ(store.practicePlace(kKm1, "in_order"), std::nullopt);
  store.setPracticePlace(kKm1, "in_order", 12, 100);
  store.setPracticePlace(kKm1, "chapter:道路交通信号", 40, 101);
  store.setPracticePlace(kKm4, "in_order", 7, 102);
  store.setPracticePlace(kKm1, "in_order", 13, 103);
  EXPECT_EQ(store.practicePlace(kKm1, "in_order"), (PracticePlace{13, 103}));
  EXPECT_EQ(store.practicePlace(kKm1, "chapter:道路交通信号"), (PracticePlace{40, 101}));
  EXPECT_EQ(store.practicePlace(kKm4, "in_order"), (PracticePlace{7, 102}));
  EXPECT_EQ(store.practicePlace(kKm4, "chapter:道路交通信号"), std::nullopt);
  // A prefix of a kept name finds nothing.
  EXPECT_EQ(store.practicePlace(kKm1, "chapter:道路交通"), std::nullopt) << "names are compared whole";
}

// Settings take no bank, so each is kept once for the whole store.
TEST_F(PracticeStoreTest, SettingsAreKeptEachApartAndTheLastValueStays) {
  struct Case {
    records::Setting setting;
    std::vector<std::int32_t> values;
  };
  const Case cases[] = {
      {records::Setting::OfficialRules, {1, -7}},
      {records::Setting::AutoAdvance, {1, 0}},
      {records::Setting::Memorise, {0, 1, 1}},
  };
  for (const Case& c : cases) {
    // Every setting reads as nullopt until first written, even after others have been written.
    EXPECT_EQ(store.setting(c.setting), std::nullopt) << records::settingName(c.setting);
    for (const std::int32_t value : c.values) store.setSetting(c.setting, value);
  }
  // Only the last write stays, whether it is -7, 0 or a repeat of the same value.
  for (const Case& c : cases) EXPECT_EQ(store.setting(c.setting), c.values.back()) << records::settingName(c.setting);
  // The book's leave-after count reads 2 without ever being set and is no named setting.
  EXPECT_EQ(store.bookLeaveAfter(), 2) << "the book's rule is kept apart from them";
  store.setBookLeaveAfter(4, practice::bookRule());
  // A second store on the same folder reads back what the first wrote.
  Store again(folder.store());
  EXPECT_EQ(again.setting(records::Setting::Memorise), 1) << "kept in the file";
  EXPECT_EQ(again.bookLeaveAfter(), 4) << "kept in the file";
}

}  // namespace
