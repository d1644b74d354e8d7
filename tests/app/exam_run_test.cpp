// The exam run on the km4 sample bank as the build lays it out, with a real records store that
// holds the paper a killed run left: the paper is offered back once the window shows, and goes
// on as it was, gives way to a new paper, or cannot go on because the bank has changed.

#include "app/exam_run.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/exam_recorder.h"
#include "bank/bank_source.h"
#include "exam/clock.h"
#include "drawn_paper.h"
#include "exam/texts.h"
#include "practice/practice_bank.h"
#include "practice/record_keys.h"
#include "records/store.h"
#include "recording_desktop.h"
#include "recording_speech.h"
#include "tests/tools/jet4/jet4_test_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSampleBank = fs::path(SAMPLE_BANK_DIR) / "km4";

// What a run that was killed leaves: a km4 paper of the bank's first questions of each type,
// three answered, the fourth on show, with 1000 seconds left.
records::PaperInProgress killedRunsPaper(const std::vector<bank::Question>& questions) {
  records::PaperInProgress paper;
  paper.savedAt = 1'765'000'000;
  paper.seeds = {0.25, 0.5, 0.75};
  const std::pair<std::int32_t, std::size_t> blocks[] = {{0, 20}, {1, 25}, {2, 5}};
  for (const auto& [type, count] : blocks) {
    std::size_t taken = 0;
    for (const bank::Question& q : questions) {
      if (q.type != type || taken == count) continue;
      paper.questions.push_back(practice::recordKey(q));
      ++taken;
    }
  }
  paper.answers.assign(paper.questions.size(), 0);
  paper.looks.assign(paper.questions.size(), static_cast<std::int32_t>(exam::CardLook::Template));
  for (std::size_t i = 0; i < 3; ++i) {
    paper.answers[i] = 1;
    paper.looks[i] = static_cast<std::int32_t>(exam::CardLook::Answered);
  }
  paper.looks[3] = static_cast<std::int32_t>(exam::CardLook::Current);
  paper.current = 4;
  paper.secondsLeft = 1000;
  return paper;
}

class ExamRunTest : public testing::Test {
 protected:
  void SetUp() override {
    read = practice::readPracticeBank(source, kSampleBank.string(), "");
    ASSERT_FALSE(read.error);
    ASSERT_GE(read.questions.size(), 50u);
    saved = killedRunsPaper(read.questions);
  }
  records::BankName bankName() const { return practice::bankName(read.settings); }
  // Leaves the paper as the killed run's, then opens a run of this process on the same records
  // and waits for the offer.
  void openAfterTheKill() {
    saved.id = killed.savePaper(bankName(), saved);
    ASSERT_NE(saved.id, 0);
    run.emplace(app::ExamRunParts{source, kSampleBank.string(), "", desktop, clock, speech, &store, {}},
                exam::ExamRules::Mock);
    run->open();
    ASSERT_TRUE(uitest::waitForPaper(run->window()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.questions.empty(); }));
    QTest::qWait(0);
  }
  std::vector<std::int32_t> shownIds() {
    std::vector<std::int32_t> ids;
    for (const bank::Question& q : run->window().session().paper().questions) ids.push_back(q.id);
    return ids;
  }
  std::vector<std::int32_t> savedIds() const {
    std::vector<std::int32_t> ids;
    for (const records::PaperQuestion& q : saved.questions) ids.push_back(q.id);
    return ids;
  }
  void expectTheOffer() const {
    ASSERT_EQ(desktop.questions.size(), 1u) << "asked once";
    const auto& question = desktop.questions.front();
    EXPECT_EQ(question.text, app::resumeQuestion(saved));
    EXPECT_EQ(question.caption, exam::kResultCaption);
    EXPECT_EQ(question.stay, "继续考试") << "the default, as Return and Escape choose it";
    EXPECT_EQ(question.proceed, "重新出卷");
  }
  void expectANewPaper() {
    const exam::Session& session = run->window().session();
    EXPECT_EQ(session.state(), exam::State::Answering);
    EXPECT_EQ(session.currentQuestion(), 1);
    EXPECT_EQ(session.secondsLeft(), 30 * 60);
    for (std::int32_t n = 1; n <= session.questionCount(); ++n) EXPECT_EQ(session.answer(n), 0) << n;
    const auto left = store.unfinishedPaper(bankName());
    EXPECT_FALSE(left) << "the killed run's paper is gone, and the new one is this run's";
  }

  bank::BankSource source;
  practice::PracticeBank read;
  records::PaperInProgress saved;
  jet4test::TempDir dir;
  records::Store killed{dir / "records.sqlite", "a run that has ended"};
  records::Store store{dir / "records.sqlite"};
  uitest::RecordingDesktop desktop;
  uitest::RecordingSpeech speech;
  exam::SystemClock clock;
  std::optional<app::ExamRun> run;
};

TEST_F(ExamRunTest, GoingOnShowsTheKilledRunsPaperAsItWasLeft) {
  desktop.proceeds = false;
  openAfterTheKill();
  expectTheOffer();
  const exam::Session& session = run->window().session();
  EXPECT_EQ(shownIds(), savedIds());
  EXPECT_EQ(session.currentQuestion(), 4);
  EXPECT_LE(session.secondsLeft().value_or(0), 1000);
  EXPECT_GE(session.secondsLeft().value_or(0), 990);
  for (std::int32_t n = 1; n <= 3; ++n) EXPECT_EQ(session.answer(n), 1) << n;
  EXPECT_EQ(session.answer(4), 0);
  EXPECT_TRUE(desktop.boxes.empty()) << "nothing else to tell";
  EXPECT_FALSE(store.unfinishedPaper(bankName())) << "the paper is this run's now, not offered again";
}

TEST_F(ExamRunTest, ANewPaperLeavesTheKilledRunsPaperBehind) {
  desktop.proceeds = true;
  openAfterTheKill();
  expectTheOffer();
  expectANewPaper();
  EXPECT_TRUE(desktop.boxes.empty());
}

TEST_F(ExamRunTest, ABankChangedSinceTheKillSaysSoAndDrawsANewPaper) {
  saved.questions[10].fingerprint += 1;  // the keeper has reworded the eleventh question since
  desktop.proceeds = false;
  openAfterTheKill();
  expectTheOffer();
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, "题库已有改动，不再含有上次试卷的题目，现在重新出卷。");
  EXPECT_EQ(desktop.boxes[0].caption, exam::kResultCaption);
  EXPECT_TRUE(desktop.boxes[0].notice);
  expectANewPaper();
}

}  // namespace
