// What a practice session's reports put into the records, on a real store in a temporary folder,
// and what the start page then makes of them: the tallies, the book, and where 顺序练习 resumes.

#include "practice/practice_recorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "practice/book_rule.h"
#include "practice/practice_overview.h"
#include "practice/practice_runs.h"
#include "paper_values.h"
#include "recording_practice_view.h"
#include "tests/tools/jet4/jet4_test_support.h"

namespace practice {
namespace {

using practice::PracticeMode;

// 30 judgements with the key 对 (1), ids 101 to 130.
std::vector<bank::Question> subject() { return examtest::questions(bank::Judgement, 101, 30, 1); }

class PracticeRecorderTest : public testing::Test {
 protected:
  // A practice run as the window opens it: the session with the recorder observing it.
  void practise(std::vector<bank::Question> run, practice::PracticeOptions options, std::string place) {
    recorder = std::make_unique<PracticeRecorder>(store, bank, std::move(place), [this] { return now; });
    view = examtest::RecordingPracticeView();
    session = std::make_unique<practice::PracticeSession>(std::move(run), view, options);
    session->observe(*recorder);
    session->start();
  }
  PracticeOverview overview() { return practiceOverview(subject(), &store, bank); }

  jet4test::TempDir dir;
  records::Store store{dir / "records.sqlite"};
  const records::BankName bank{"km1", "科目一"};
  std::int64_t now = 1'765'000'000;
  std::unique_ptr<PracticeRecorder> recorder;
  examtest::RecordingPracticeView view;
  std::unique_ptr<practice::PracticeSession> session;
};

TEST(PlaceName, OnlyTheModesThatResumeKeepAPlaceAndEachChapterItsOwn) {
  struct Case {
    PracticeMode mode;
    const char* chapter;
    const char* name;
  };
  const Case cases[] = {
      {PracticeMode::InOrder, "", "in_order"},
      {PracticeMode::InOrder, "道路交通信号", "in_order"},
      {PracticeMode::Chapter, "道路交通信号", "chapter:道路交通信号"},
      {PracticeMode::Chapter, "安全行车常识", "chapter:安全行车常识"},
      {PracticeMode::Random, "", ""},
      {PracticeMode::Book, "", ""},
      {PracticeMode::Favourites, "", ""},
      {PracticeMode::PaperMistakes, "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(placeName(c.mode, c.chapter), c.name) << c.chapter;
}

TEST_F(PracticeRecorderTest, EveryJudgedAnswerIsTalliedAndAWrongOneEntersTheBook) {
  practise(subject(), {}, placeName(PracticeMode::InOrder));
  session->judge(true);
  now += 5;
  session->next();
  session->judge(false);
  session->next();
  session->judge(true);
  EXPECT_EQ(store.practiceStats(bank),
            (std::vector<records::PracticeStat>{{101, fingerprintOf(subject()[0]), 1, 0, now - 5},
                                                {102, fingerprintOf(subject()[1]), 0, 1, now},
                                                {103, fingerprintOf(subject()[2]), 1, 0, now}}));
  EXPECT_EQ(store.book(bank), (std::vector<records::BookEntry>{{102, fingerprintOf(subject()[1]), 1, now, 0}}));
  EXPECT_EQ(store.practicePlace(bank, "in_order"), (records::PracticePlace{103, now}));
}

// Looking at answers in 背题模式 is not practice: nothing is tallied, and the place where 顺序练习
// resumes stays where practice left it.
TEST_F(PracticeRecorderTest, MemorisingRecordsNoAnswerAndLeavesThePlace) {
  practise(subject(), {PracticeMode::InOrder, 2}, placeName(PracticeMode::InOrder));
  const auto place = store.practicePlace(bank, "in_order");
  ASSERT_TRUE(place);
  practise(subject(), {PracticeMode::InOrder, 4, true}, placeName(PracticeMode::InOrder));
  session->judge(false);
  session->next();
  EXPECT_TRUE(store.practiceStats(bank).empty());
  EXPECT_TRUE(store.book(bank).empty());
  EXPECT_EQ(store.practicePlace(bank, "in_order"), place);
}

TEST_F(PracticeRecorderTest, AModeWithoutAPlaceLeavesTheOthersPlacesAlone) {
  practise(subject(), {PracticeMode::InOrder, 7}, placeName(PracticeMode::InOrder));
  practise(practice::shuffled(subject(), 9), {PracticeMode::Random}, placeName(PracticeMode::Random));
  session->judge(true);
  session->next();
  EXPECT_EQ(store.practicePlace(bank, "in_order"), (records::PracticePlace{107, now}));
  EXPECT_EQ(store.practiceStats(bank).size(), 1u) << "its answers are tallied all the same";
}

// Twenty questions in order, some wrong; the window closed and opened again.
TEST_F(PracticeRecorderTest, InOrderResumesAfterTheLastAnsweredAndTheBookHoldsTheWrongOnes) {
  struct Case {
    const char* name;
    bool lastRight;     // the twentieth answered right moves on to the twenty-first
    std::int32_t resumeAt;
  };
  const Case cases[] = {{"the last one right", true, 21}, {"the last one wrong", false, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    jet4test::TempDir folder;
    records::Store fresh(folder / "records.sqlite");
    PracticeRecorder first(fresh, bank, placeName(PracticeMode::InOrder), [this] { return now; });
    examtest::RecordingPracticeView shown;
    practice::PracticeSession run(subject(), shown, {});
    run.observe(first);
    run.start();
    std::vector<std::int32_t> wrong;
    for (std::int32_t position = 1; position <= 20; ++position) {
      const bool right = position == 20 ? c.lastRight : position % 7 != 0;
      run.judge(right);
      if (!right) wrong.push_back(100 + position);
      ++now;
      // A right answer moves on by itself; after a wrong one the candidate moves on, but not from
      // the twentieth.
      if (shown.feedback->advanceSoon || position < 20) run.next();
    }
    const PracticeOverview figures = practiceOverview(subject(), &fresh, bank);
    EXPECT_EQ(figures.resumeAt, c.resumeAt);
    EXPECT_EQ(figures.all.practised, 20);
    EXPECT_EQ(figures.all.timesWrong, static_cast<std::int32_t>(wrong.size()));
    EXPECT_EQ(figures.bookCount, static_cast<std::int32_t>(wrong.size()));
    const auto book = fresh.book(bank);
    EXPECT_EQ(idsOf(book), wrong);
  }
}

// The book's run: each of its questions answered right as often as the rule says leaves it.
TEST_F(PracticeRecorderTest, EnoughRightAnswersInTheBookTakeAQuestionOut) {
  for (const std::int32_t leaveAfter : {1, 2, 3}) {
    SCOPED_TRACE(leaveAfter);
    jet4test::TempDir folder;
    records::Store fresh(folder / "records.sqlite");
    fresh.setBookLeaveAfter(leaveAfter, practice::bookRule());
    fresh.recordPracticeAnswer(bank, recordKey(subject()[4]), false, now, practice::bookRule());
    fresh.recordPracticeAnswer(bank, recordKey(subject()[9]), false, now, practice::bookRule());
    for (std::int32_t time = 1; time <= leaveAfter; ++time) {
      const auto book = fresh.book(bank);
      ASSERT_EQ(book.size(), 2u) << "after " << time - 1 << " right";
      PracticeRecorder recording(fresh, bank, placeName(PracticeMode::Book));
      examtest::RecordingPracticeView shown;
      practice::PracticeSession run(bookRun(subject(), book), shown, {PracticeMode::Book});
      run.observe(recording);
      run.start();
      EXPECT_EQ(shown.screen.questionId, 105);
      run.judge(true);
    }
    EXPECT_EQ(idsOf(fresh.book(bank)), std::vector<std::int32_t>{110});
  }
}

}  // namespace
}  // namespace practice
