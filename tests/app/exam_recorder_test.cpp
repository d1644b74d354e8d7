// What the exam session's reports put into the records, on a real store in a temporary folder:
// the paper being answered, the paper handed in and its wrong questions, a paper closed, and a
// saved paper given back to a session.

#include "app/exam_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bank/ole_date.h"
#include "immediate_papers.h"
#include "fake_clock.h"
#include "paper_values.h"
#include "recording_view.h"
#include "tests/tools/jet4/jet4_test_support.h"

namespace app {
namespace {

using exam::CardLook;

using apptest::ImmediatePapers;

// A store whose papers belong to a process that is not running, so that what this test saves
// is offered back as a killed run's would be.
class ExamRecorderTest : public testing::Test {
 protected:
  // The order matters: papers serve the session and the recorder observes it before start(). The
  // first paper that start() draws therefore reaches the recorder and is saved with no further
  // call, which the first test relies on.
  void SetUp() override {
    papers.serve(session);
    session.observe(recorder);
    session.start();
  }
  // The folder-and-caption pair under which the store files this bank's papers and exams.
  records::BankName bank() const { return {"km4", "模拟考试 km4"}; }
  // The recorder's clock reads this value, while the session runs on clock below. Tests advance
  // both by the same amount so savedAt, handedInAt and secondsLeft line up.
  std::int64_t now = 1'765'000'000;
  // Members are built in declaration order: the folder, then the store in it, the recorder holding
  // the store, and the session last, after the papers, clock and view it is given.
  jet4test::TempDir dir;
  records::Store store{dir / "records.sqlite", "a run that has ended"};
  std::vector<std::string> told;
  // The recorder's notices are collected in told, and its time comes from now.
  ExamRecorder recorder{store, [this](const std::string& notice) { told.push_back(notice); }, [this] { return now; }};
  examtest::FixedDrawer drawer{examtest::km4Paper()};
  ImmediatePapers papers{drawer};
  examtest::FakeClock clock;
  examtest::RecordingView view;
  exam::Session session{papers, clock, view};
};

// Right after start the saved paper is at question 1 with 1800 seconds and one id-and-fingerprint
// pair per question. After 75 seconds and two judgements the save is redone: secondsLeft is 1800 -
// 75 = 1725, the current question is 3, and savedAt follows now.
TEST_F(ExamRecorderTest, ThePaperIsSavedAtTheStartAndOnEveryAnswer) {
  auto saved = store.unfinishedPaper(bank());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->current, 1);
  EXPECT_EQ(saved->secondsLeft, 30 * 60);
  ASSERT_EQ(saved->questions.size(), 50u);
  for (std::size_t i = 0; i < 50; ++i) {
    const bank::Question& q = session.paper().questions[i];
    EXPECT_EQ(saved->questions[i], (records::PaperQuestion{q.id, practice::fingerprintOf(q)}));
  }
  clock.time = bank::addSeconds(clock.time, 75);
  now += 75;
  session.judge(true);
  session.judge(false);
  saved = store.unfinishedPaper(bank());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->savedAt, now);
  EXPECT_EQ(saved->secondsLeft, 30 * 60 - 75);
  EXPECT_EQ(saved->current, 3);
  ASSERT_EQ(saved->answers.size(), 50u);
  // judge(true) is stored as answer 1, judge(false) as 2, and an untouched question as 0.
  EXPECT_EQ(std::vector<std::int32_t>(saved->answers.begin(), saved->answers.begin() + 4), (std::vector<std::int32_t>{1, 2, 0, 0}));
  EXPECT_EQ(saved->looks[0], static_cast<std::int32_t>(CardLook::Answered));
  EXPECT_EQ(saved->looks[2], static_cast<std::int32_t>(CardLook::Current));
  EXPECT_EQ(saved->looks[3], static_cast<std::int32_t>(CardLook::Template));
}

TEST_F(ExamRecorderTest, AHandedInPaperIsRecordedWithItsWrongQuestionsInTheBook) {
  // judge(true) records answer 1, so passing "key == 1" always gives the right answer and "key !=
  // 1" always the wrong one, whatever the key is.
  session.judge(session.paper().questions[0].answer == 1);  // right
  session.judge(session.paper().questions[1].answer != 1);  // wrong
  clock.time = bank::addSeconds(clock.time, 600);
  session.submit();
  const auto exams = store.exams(bank());
  ASSERT_EQ(exams.size(), 1u);
  const records::ExamRecord& exam = exams[0];
  EXPECT_EQ(exam.handedInAt, now);
  // Each right answer is worth 2 here, so one right gives a score of 2, which fails.
  EXPECT_EQ(exam.score, 2);
  EXPECT_FALSE(exam.passed);
  EXPECT_EQ(exam.secondsUsed, 600);
  ASSERT_EQ(exam.questions.size(), 50u);
  EXPECT_TRUE(exam.questions[0].right);
  EXPECT_FALSE(exam.questions[1].right);
  // answer() is numbered from 1, so answer(2) is the second question, the one at index 1.
  EXPECT_EQ(exam.questions[1].answer, session.answer(2));
  // Unanswered questions go into the book like wrong ones: 1 wrong plus 48 unanswered gives 49.
  EXPECT_EQ(store.book(bank()).size(), 49u) << "one wrong, 48 unanswered";
  EXPECT_EQ(store.unfinishedPaper(bank()), std::nullopt) << "the hand-in ends the paper";
  session.newPaper();
  EXPECT_TRUE(store.unfinishedPaper(bank())) << "the new paper is saved";
}

// A killed run's paper on the km4 paper's questions with its first `answered` answered.
records::PaperInProgress answeredPaper(std::size_t answered) {
  records::PaperInProgress paper;
  paper.savedAt = 1'700'000'000;
  for (const bank::Question& q : examtest::km4Paper().questions) {
    paper.questions.push_back({q.id, practice::fingerprintOf(q)});
    // The current size is the index being added, so with answered = 5 the indices 0 to 4 get
    // answer 1 and the rest 0.
    paper.answers.push_back(paper.answers.size() < answered ? 1 : 0);
    paper.looks.push_back(0);
  }
  paper.current = 1;
  paper.secondsLeft = 1200;
  return paper;
}

// A run started on a store that holds a killed run's answered paper, told of its first paper as
// the exam window offers that paper back; killed (the recorder dropped without a close) at the
// moment given.
struct FirstPaperRun {
  // The recorder gets no clock function, and its notices are thrown away. onFirstPaper is
  // registered before start() so the first paper's report is counted in told.
  explicit FirstPaperRun(records::Store& store) : recorder(store, [](const std::string&) {}) {
    recorder.onFirstPaper([this] { ++told; });
    papers.serve(session);
    session.observe(recorder);
    session.start();
  }
  ExamRecorder recorder;
  int told = 0;
  examtest::FixedDrawer drawer{examtest::km4Paper()};
  ImmediatePapers papers{drawer};
  examtest::FakeClock clock;
  examtest::RecordingView view;
  exam::Session session{papers, clock, view};
};

// Killed while the offer is open (even after the program's timer asked for a save), the answered
// paper is still the one offered at the next start; once the offer is answered, the new one is
// saved.
TEST(ExamRecorderFirstPaper, IsNotSavedUntilTheOfferIsAnswered) {
  jet4test::TempDir dir;
  const records::BankName bank{"km4", "模拟考试 km4"};
  records::Store store(dir / "records.sqlite", "a run that has ended");
  const records::PaperInProgress answered = answeredPaper(5);
  const std::int64_t answeredId = store.savePaper(bank, answered);
  {
    // Leaving this block destroys the run without closing its recorder. The save made while the
    // offer is open must not replace the answered paper.
    FirstPaperRun killed(store);
    EXPECT_EQ(killed.told, 1);
    killed.recorder.save(killed.session);
  }
  const auto offered = store.unfinishedPaper(bank);
  ASSERT_TRUE(offered);
  EXPECT_EQ(offered->id, answeredId);
  // The offered paper is compared through the question text built from it, which depends on its
  // answer count and time left.
  EXPECT_EQ(resumeQuestion(*offered), resumeQuestion(answered));

  FirstPaperRun run(store);
  // Only after the old paper is discarded and the offer answered does the paper on show get saved:
  // 0 answered and 30:00 left, and then each judgement is saved as before.
  run.recorder.discard(*offered);
  run.recorder.offerAnswered(run.session);
  const auto saved = store.unfinishedPaper(bank);
  ASSERT_TRUE(saved) << "the paper on show is saved once the offer is answered";
  EXPECT_EQ(resumeQuestion(*saved), "上次的考试没有交卷（已答0题，剩余30:00）。是否继续？");
  run.session.judge(true);
  EXPECT_EQ(store.unfinishedPaper(bank)->answers[0], 1);
}

TEST_F(ExamRecorderTest, APaperClosedByTheCandidateIsNotOffered) {
  session.judge(true);
  // Closing by the candidate removes the unfinished paper, even with an answer given.
  recorder.closedByCandidate();
  EXPECT_EQ(store.unfinishedPaper(bank()), std::nullopt);
}

TEST_F(ExamRecorderTest, ASavedPaperComesBackAsItWasLeft) {
  session.judge(true);
  session.judge(false);
  // The second paper's session shares clock, so both report the same time left. Moving to card 46,
  // choosing there and moving to 10 gives a current question, an answer and card looks that must
  // all come back.
  session.goToCard(46);
  session.toggleOption(1);
  session.goToCard(10);
  clock.time = bank::addSeconds(clock.time, 300);
  recorder.save(session);
  const auto saved = store.unfinishedPaper(bank());
  ASSERT_TRUE(saved);

  examtest::FixedDrawer againDrawer{examtest::km4Paper()};
  ImmediatePapers againPapers{againDrawer};
  examtest::RecordingView againView;
  exam::Session again{againPapers, clock, againView};
  againPapers.serve(again);
  again.start();
  // resumption() checks the saved paper against the paper drawn now and is empty when they differ,
  // as the next test shows.
  const auto resumption = ExamRecorder::resumption(*saved, examtest::km4Paper());
  ASSERT_TRUE(resumption);
  again.resume(bank::DrawResult{examtest::km4Paper(), {}}, *resumption);
  EXPECT_EQ(again.currentQuestion(), 10);
  EXPECT_EQ(again.secondsLeft(), session.secondsLeft());
  for (std::int32_t n = 1; n <= 50; ++n) {
    EXPECT_EQ(again.answer(n), session.answer(n)) << n;
    EXPECT_EQ(again.cardLook(n), session.cardLook(n)) << n;
  }
}

TEST_F(ExamRecorderTest, APaperWhoseQuestionsTheBankChangedIsNotGivenBack) {
  const auto saved = store.unfinishedPaper(bank());
  ASSERT_TRUE(saved);
  struct Case {
    const char* name;
    void (*change)(bank::Paper&);
  };
  // Each row changes one thing in a fresh copy of the paper: a title, an option text, a key, an
  // id, or the count of questions. Any one of them is enough to refuse the saved paper.
  const Case cases[] = {
      {"a title", [](bank::Paper& p) { p.questions[7].title += "。"; }},
      {"an option", [](bank::Paper& p) { p.questions[30].items[2] = "改过的选项"; }},
      {"a key", [](bank::Paper& p) { p.questions[49].answer = 1; }},
      {"another question", [](bank::Paper& p) { p.questions[3].id = 999; }},
      {"a question fewer", [](bank::Paper& p) { p.questions.pop_back(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bank::Paper changed = examtest::km4Paper();
    c.change(changed);
    EXPECT_EQ(ExamRecorder::resumption(*saved, changed), std::nullopt);
  }
}

TEST(ResumeQuestion, SaysHowManyAreAnsweredAndTheTimeLeft) {
  struct Case {
    std::vector<std::int32_t> answers;
    std::int64_t secondsLeft;
    const char* text;
  };
  // The answered count is the number of non-zero answers, so {1, 0, 134, 2} gives 3. The time is
  // minutes and seconds, so 754 becomes 12:34 and 9 becomes 00:09. A negative time shows as 00:00.
  const Case cases[] = {
      {{1, 0, 134, 2}, 754, "上次的考试没有交卷（已答3题，剩余12:34）。是否继续？"},
      {{0, 0}, 2700, "上次的考试没有交卷（已答0题，剩余45:00）。是否继续？"},
      {{1}, 9, "上次的考试没有交卷（已答1题，剩余00:09）。是否继续？"},
      {{1}, -65, "上次的考试没有交卷（已答1题，剩余00:00）。是否继续？"},
  };
  for (const Case& c : cases) {
    records::PaperInProgress saved;
    saved.answers = c.answers;
    saved.secondsLeft = c.secondsLeft;
    EXPECT_EQ(resumeQuestion(saved), c.text);
  }
}

TEST(ExamRecorderNotice, AStoreThatCannotBeUsedIsToldOnce) {
  jet4test::TempDir dir;
  // A directory stands where the database file would be, so the store cannot be used.
  std::filesystem::create_directories(dir / "records.sqlite");
  records::Store store(dir / "records.sqlite");
  std::vector<std::string> told;
  ExamRecorder recorder(store, [&](const std::string& notice) { told.push_back(notice); });
  // Asked twice, the recorder passes the notice on only once.
  recorder.tellNotice();
  recorder.tellNotice();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("不保存任何记录"), std::string::npos);
}

}  // namespace
}  // namespace app
