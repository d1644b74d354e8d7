// The practice start page's figures from questions made in the test and a real store: progress,
// accuracy, chapters, where 顺序练习 resumes, the book, the stars, and the exams.

#include "practice/practice_overview.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "practice/book_rule.h"
#include "practice/record_keys.h"
#include "paper_values.h"
#include "tests/tools/jet4/jet4_test_support.h"

namespace practice {
namespace {

// Ids 1 to 10: 1-4 in chapter 信号, 5-6 in 法规, 7 without a chapter, 8-10 in 信号 again.
std::vector<bank::Question> subject() {
  // Each question's chapter is set by its position, so the table must hold one name for each of
  // the ten questions made above.
  auto questions = examtest::questions(bank::SingleChoice, 1, 10, 2);
  const char* chapters[] = {"信号", "信号", "信号", "信号", "法规", "法规", "", "信号", "信号", "信号"};
  for (std::size_t i = 0; i < questions.size(); ++i) questions[i].chapter = chapters[i];
  return questions;
}

// The question as a keeper changed it since it was practised.
records::PaperQuestion changed(const bank::Question& question) {
  // Adding one to the fingerprint keeps the id but breaks the match with the question as it now
  // stands, so the overview has to treat such a record as belonging to some other question.
  return {question.id, fingerprintOf(question) + 1};
}

// Each test gets its own store in a fresh temporary folder. The store's path is built from dir,
// and members are built in the order they are declared, so dir must stay above store.
class OverviewTest : public testing::Test {
 protected:
  // An id maps to subject()[id - 1], which holds only because subject() numbers its questions 1 to
  // 10 in order.
  void answer(std::int32_t id, bool right, std::int64_t at = 100) {
    store.recordPracticeAnswer(bank, recordKey(subject()[static_cast<std::size_t>(id - 1)]), right, at, practice::bookRule());
  }
  PracticeOverview overview() { return practiceOverview(subject(), &store, bank); }

  jet4test::TempDir dir;
  records::Store store{dir / "records.sqlite"};
  const records::BankName bank{"km1", "科目一"};
};

// With no store and with an empty one the figures must agree. Chapters are listed in the order
// they first appear: 信号 counts ids 1-4 and 8-10, giving 7, and id 7 has no chapter. leaveAfter
// shows 2 when nothing was set.
TEST_F(OverviewTest, WithoutRecordsEverythingIsStillToPractise) {
  for (records::Store* withStore : {static_cast<records::Store*>(nullptr), &store}) {
    const PracticeOverview o = practiceOverview(subject(), withStore, bank);
    EXPECT_EQ(o.all.count, 10);
    EXPECT_EQ(o.all.practised, 0);
    EXPECT_EQ(o.all.accuracy(), std::nullopt);
    EXPECT_EQ(o.resumeAt, 1);
    ASSERT_EQ(o.chapters.size(), 2u);
    EXPECT_EQ(o.chapters[0].name, "信号");
    EXPECT_EQ(o.chapters[0].figures.count, 7);
    EXPECT_EQ(o.chapters[1].name, "法规");
    EXPECT_EQ(o.chapters[1].figures.count, 2);
    EXPECT_EQ(o.bookCount, 0);
    EXPECT_EQ(o.leaveAfter, 2);
    EXPECT_EQ(o.favouriteCount, 0);
    EXPECT_EQ(o.examCount, 0);
    EXPECT_TRUE(o.recentScores.empty());
  }
  // An empty bank still reports resumeAt 1, not 0.
  const PracticeOverview none = practiceOverview({}, nullptr, bank);
  EXPECT_EQ(none.all.count, 0);
  EXPECT_EQ(none.resumeAt, 1);
  EXPECT_TRUE(none.chapters.empty());
}

// Id 1 is answered right, right and then wrong, so its latest answer is wrong. With ids 5 and 7
// that makes 3 practised, 3 right and 2 wrong in all, and only id 7 last right, so the accuracy is
// 1/3. Three records must be left out: id 8 under a changed fingerprint, id 99, which is outside
// the bank, and the answer filed under bank km4.
TEST_F(OverviewTest, OnlyTalliesOfTheQuestionsAsTheyAreNowCount) {
  answer(1, true);
  answer(1, true);
  answer(1, false);
  answer(5, false);
  answer(7, true);
  store.recordPracticeAnswer(bank, changed(subject()[7]), true, 100, practice::bookRule());
  store.recordPracticeAnswer(bank, {99, 9}, true, 100, practice::bookRule());
  store.recordPracticeAnswer({"km4", "科目一"}, recordKey(subject()[8]), true, 100, practice::bookRule());
  const PracticeOverview o = overview();
  EXPECT_EQ(o.all.practised, 3);
  EXPECT_EQ(o.all.timesRight, 3);
  EXPECT_EQ(o.all.timesWrong, 2);
  EXPECT_EQ(o.all.lastRight, 1);
  EXPECT_DOUBLE_EQ(*o.all.accuracy(), 1.0 / 3);
  // Each chapter has one practised question, last answered wrong: id 1 in 信号, since id 8's record
  // no longer matches, and id 5 in 法规.
  ASSERT_EQ(o.chapters.size(), 2u);
  EXPECT_EQ(o.chapters[0].figures.practised, 1);
  EXPECT_DOUBLE_EQ(*o.chapters[0].figures.accuracy(), 0.0);
  EXPECT_EQ(o.chapters[1].figures.practised, 1);
  EXPECT_DOUBLE_EQ(*o.chapters[1].figures.accuracy(), 0.0);
}

// Answering the same questions again must not lift the figure: each question counts once, by
// its latest answer in practice, and a mock exam's answers are not practice.
TEST_F(OverviewTest, AccuracyCountsQuestionsByTheirLatestAnswer) {
  answer(1, false);
  answer(2, true);
  EXPECT_DOUBLE_EQ(*overview().all.accuracy(), 0.5);
  // Three more right answers on id 2 raise timesRight to 4, but the accuracy stays at one question
  // right out of two.
  for (int i = 0; i < 3; ++i) answer(2, true);
  PracticeOverview o = overview();
  EXPECT_EQ(o.all.timesRight, 4);
  EXPECT_EQ(o.all.timesWrong, 1);
  EXPECT_DOUBLE_EQ(*o.all.accuracy(), 0.5);
  // Swapping which question was last right keeps the figure at 0.5, because questions are counted,
  // not answers.
  answer(1, true);
  answer(2, false);
  o = overview();
  EXPECT_EQ(o.all.practised, 2);
  EXPECT_EQ(o.all.lastRight, 1);
  EXPECT_DOUBLE_EQ(*o.all.accuracy(), 0.5);
  answer(2, true);
  EXPECT_DOUBLE_EQ(*overview().all.accuracy(), 1.0);
}

// Rule traced by the cases: if the place's current question was answered at or after the time the
// place was set, practice resumes one further on. An earlier answer, or an answer to a changed
// version, leaves the place where it is. Moving past id 10, or a place past the last id, goes
// round to 1.
TEST_F(OverviewTest, InOrderResumesAtItsPlaceOrAfterItOnceItWasAnswered) {
  struct Case {
    const char* name;
    std::optional<std::int32_t> place;
    std::int64_t placedAt;
    std::optional<std::int64_t> answeredAt;  // the place's question, as it is now
    bool answeredAsItWas = false;            // before a keeper changed it
    std::int32_t resumeAt;
  };
  const Case cases[] = {
      {"no place", std::nullopt, 0, std::nullopt, false, 1},
      {"left on 4 unanswered", 4, 500, std::nullopt, false, 4},
      {"4 answered there", 4, 500, 500, false, 5},
      {"4 answered later", 4, 500, 530, false, 5},
      {"4 answered in an earlier pass only", 4, 500, 400, false, 4},
      {"4 answered before it changed", 4, 500, std::nullopt, true, 4},
      {"the last answered: round again", 10, 500, 510, false, 1},
      {"the last unanswered", 10, 500, std::nullopt, false, 10},
      {"a place the bank lost: the next id", 0, 500, std::nullopt, false, 1},
      {"a place past the last id", 11, 500, std::nullopt, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A store for each case keeps one case's place and answers out of the next case.
    jet4test::TempDir folder;
    records::Store fresh(folder / "records.sqlite");
    if (c.place) fresh.setPracticePlace(bank, "in_order", *c.place, c.placedAt);
    if (c.answeredAt) fresh.recordPracticeAnswer(bank, recordKey(subject()[*c.place - 1]), true, *c.answeredAt, practice::bookRule());
    // This answer is recorded one second after the place was set, so only the changed fingerprint,
    // not the time, keeps it from moving the place.
    if (c.answeredAsItWas) fresh.recordPracticeAnswer(bank, changed(subject()[*c.place - 1]), true, c.placedAt + 1, practice::bookRule());
    EXPECT_EQ(practiceOverview(subject(), &fresh, bank).resumeAt, c.resumeAt);
  }
}

// Chapter positions count within the chapter. 信号 holds ids 1, 2, 3, 4, 8, 9, 10, so id 8 is its
// fifth. Id 6 is the last of 法规, so answering it at 501, after its place was set at 500, goes
// round to 1.
TEST_F(OverviewTest, EachChapterResumesAtItsOwnPlace) {
  store.setPracticePlace(bank, "chapter:信号", 8, 500);
  store.setPracticePlace(bank, "chapter:法规", 6, 500);
  answer(6, true, 501);
  PracticeOverview o = overview();
  ASSERT_EQ(o.chapters.size(), 2u);
  EXPECT_EQ(o.chapters[0].resumeAt, 5) << "id 8 is the fifth of 信号";
  EXPECT_EQ(o.chapters[1].resumeAt, 1) << "the last of 法规 answered: round again";
  EXPECT_EQ(o.resumeAt, 1) << "a chapter's place is not 顺序练习's";
  // Id 8 answered at 502 moves 信号 on to its sixth question, id 9. The same answer comes after the
  // in_order place set at 400 on id 8, so 顺序练习 resumes at 9.
  answer(8, false, 502);
  store.setPracticePlace(bank, "in_order", 8, 400);
  o = overview();
  EXPECT_EQ(o.chapters[0].resumeAt, 6);
  EXPECT_EQ(o.resumeAt, 9);
  EXPECT_EQ(practiceOverview(subject(), nullptr, bank).chapters[0].resumeAt, 1);
}

// With id 4 removed, a place on id 4 falls to the next id, 5. resumeAt gives that id's position in
// the run, 4, not the id.
TEST_F(OverviewTest, APlaceTheBankNoLongerHoldsResumesAtTheNextId) {
  auto questions = subject();
  questions.erase(questions.begin() + 3);  // id 4
  store.setPracticePlace(bank, "in_order", 4, 500);
  EXPECT_EQ(practiceOverview(questions, &store, bank).resumeAt, 4) << "id 5, now fourth";
}

// Only ids 2 and 3 enter the book; the wrong answers on a changed id 6 and on id 99 are not
// counted. Likewise the star on a changed id 2 does not count, which leaves one favourite.
TEST_F(OverviewTest, TheBookAndTheStarsCountTheQuestionsAsTheyAreNow) {
  answer(2, false);
  answer(3, false);
  store.recordPracticeAnswer(bank, changed(subject()[5]), false, 100, practice::bookRule());
  store.recordPracticeAnswer(bank, {99, 9}, false, 100, practice::bookRule());
  store.setFavourite(bank, recordKey(subject()[0]), true, 100);
  store.setFavourite(bank, changed(subject()[1]), true, 100);
  store.setBookLeaveAfter(4, practice::bookRule());
  const PracticeOverview o = overview();
  EXPECT_EQ(o.bookCount, 2);
  EXPECT_EQ(o.favouriteCount, 1);
  EXPECT_EQ(o.leaveAfter, 4);
}

// Scores come back oldest first, and only the last ten are kept, while examCount still counts
// every exam. The fourth case repeats 90 to show that equal scores stay as separate entries.
TEST_F(OverviewTest, TheRecentScoresAreTheLastTen) {
  struct Case {
    std::vector<std::int32_t> scores;  // in the order handed in
    std::vector<std::int32_t> recent;
  };
  const Case cases[] = {
      {{95, 96}, {95, 96}},
      {{80, 95, 96, 97}, {80, 95, 96, 97}},
      {{91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 89, 90}, {93, 94, 95, 96, 97, 98, 99, 100, 89, 90}},
      {{10, 20, 30, 40, 50, 60, 70, 80, 90, 90, 90, 100}, {30, 40, 50, 60, 70, 80, 90, 90, 90, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.scores));
    jet4test::TempDir folder;
    records::Store fresh(folder / "records.sqlite");
    std::int64_t at = 1000;
    for (const std::int32_t score : c.scores) {
      records::ExamRecord exam;
      // Hand-in times rise by one for each exam, so the order of the times is the order of handing
      // in.
      exam.handedInAt = at++;
      exam.score = score;
      fresh.recordExam(bank, exam, 0);
    }
    const PracticeOverview o = practiceOverview(subject(), &fresh, bank);
    EXPECT_EQ(o.examCount, static_cast<std::int32_t>(c.scores.size()));
    EXPECT_EQ(o.recentScores, c.recent);
  }
}

}  // namespace
}  // namespace practice
