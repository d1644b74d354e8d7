/*
 * Scores mock papers drawn from temporary banks that are built once for the whole suite. draw
 * builds a paper with fixed seeds into the fixture's record set. answer fills exam_.answers from
 * the bank's own answer at each position: right for the first `right` positions and off by one
 * after that. scorePaper is then checked against the expected points. Subject 1 scores 100
 * positions at one point each, subject 4 fifty positions at two points, and an unknown subject
 * fifty positions at one point. Positions past a short or missing paper score when their answer is
 * 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bank/paper_builder.h"
#include "bank/paper_seed.h"
#include "bank/record_set.h"
#include "bank_fixture.h"
#include "exam/exam_state.h"
#include "exam/result_text.h"
#include "exam/scoring.h"
#include "paper_fakes.h"

namespace exam {
namespace {

using testbank::TempBank;

// Joins the lists in the given order, so one bank can mix types whose ids come from separate
// ranges.
std::vector<testbank::Question> concat(std::initializer_list<std::vector<testbank::Question>> parts) {
  std::vector<testbank::Question> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Banks shared by the suite: building them is the slow part.
class ScoringTest : public ::testing::Test {
 protected:
  // Each bank pairs a settings row with questions built by type, first id, count and answer code.
  // The short bank's last two questions carry a bank answer of 0.
  static void SetUpTestSuite() {
    km1_ = new TempBank;
    km1_->build({"km1", "", "科目一"},
                concat({testbank::questions(0, 1, 45, 2), testbank::questions(1, 100, 70, 3)}));
    km4_ = new TempBank;
    km4_->build({"km4", "", "科目四"},
                concat({testbank::questions(0, 1, 25, 1), testbank::questions(1, 100, 30, 4),
                        testbank::questions(2, 200, 8, 134)}));
    short_ = new TempBank;
    // This bank holds only 20 questions, fewer than the 100 positions subject 1 scores. The
    // short-paper test depends on that gap.
    short_->build({"km1", "", "少题"},
                  concat({testbank::questions(0, 1, 10, 1), testbank::questions(1, 100, 8, 2),
                          testbank::questions(0, 50, 2, 0)}));
  }
  static void TearDownTestSuite() {
    delete km1_;
    delete km4_;
    delete short_;
  }

  void draw(const TempBank& bank) {
    // Fixed seeds make the draw repeatable, so the questions on the paper, and the bank answer at
    // each position, are the same on every run.
    bank::FixedSeedSource seeds({0.3141593, 0.2718282, 0.5});
    bank::PaperBuilder builder(connection_, recordSet_, window_, clock_, seeds, bank.folder(),
                               paperState(exam_));
    builder.buildPaper();
    // If the draw reported anything, the paper would not match the counts and scores the tests
    // expect, so the test stops here.
    ASSERT_TRUE(reporter_.messages.empty());
  }

  // The bank's answer at each position of the paper, read independently of scorePaper.
  std::vector<AnswerCode> bankAnswers() {
    std::vector<AnswerCode> answers;
    for (std::int32_t position = 0; position < recordSet_.recordCount(); ++position) {
      recordSet_.moveTo(position);
      AnswerCode answer = -1;
      recordSet_.readInteger("answer", answer);
      answers.push_back(answer);
    }
    return answers;
  }

  // Answers the first `right` questions correctly and the rest of the paper wrongly.
  void answer(int right) {
    const std::vector<AnswerCode> correct = bankAnswers();
    for (std::size_t i = 0; i < correct.size(); ++i) {
      const auto number = static_cast<std::int32_t>(i + 1);
      // Adding 1 to the bank's code always gives a different code, so that question is wrong
      // whatever its type. For example, 134 becomes 135.
      exam_.answers[number] = static_cast<int>(i) < right ? correct[i] : correct[i] + 1;
    }
  }

  static TempBank* km1_;
  static TempBank* km4_;
  static TempBank* short_;
  testbank::FakeWindow window_;
  testbank::FakeReporter reporter_;
  testbank::FakeClock clock_;
  bank::Connection connection_;
  bank::RecordSet recordSet_{reporter_};
  Exam exam_;
};

TempBank* ScoringTest::km1_ = nullptr;
TempBank* ScoringTest::km4_ = nullptr;
TempBank* ScoringTest::short_ = nullptr;

TEST_F(ScoringTest, Km1PassesAtNinetyRightAnswers) {
  draw(*km1_);
  ASSERT_EQ(recordSet_.recordCount(), 100);
  ASSERT_EQ(questionCount(exam_), 100);
  answer(90);
  EXPECT_EQ(scorePaper(exam_, recordSet_), 90);
  EXPECT_EQ(resultMessage(scorePaper(exam_, recordSet_)), "恭喜您考试过关,您的得分为:90分");
  answer(89);
  EXPECT_EQ(scorePaper(exam_, recordSet_), 89);
  EXPECT_EQ(resultMessage(89), "对不起,您末通过考试,您的得分为:89分");
  answer(100);
  EXPECT_EQ(scorePaper(exam_, recordSet_), 100);
}

TEST_F(ScoringTest, Km4ScoresTwoPointsAQuestion) {
  draw(*km4_);
  ASSERT_EQ(recordSet_.recordCount(), 50);
  ASSERT_EQ(questionCount(exam_), 50);
  answer(45);
  EXPECT_EQ(scorePaper(exam_, recordSet_), 90);
  answer(44);
  EXPECT_EQ(scorePaper(exam_, recordSet_), 88);
  answer(50);
  EXPECT_EQ(scorePaper(exam_, recordSet_), 100);
  // A multiple choice scores only with exactly the bank's code.
  exam_.answers[50] = 143;
  EXPECT_EQ(scorePaper(exam_, recordSet_), 98);
}

TEST_F(ScoringTest, NoAnswersScoreNothing) {
  draw(*km1_);
  EXPECT_EQ(scorePaper(exam_, recordSet_), 0);
  EXPECT_EQ(scoreLabelText(scorePaper(exam_, recordSet_)), "本次得分:0分");
  EXPECT_EQ(resultMessage(0), "对不起,您末通过考试,您的得分为:0分");
}

TEST_F(ScoringTest, UnknownSubjectScoresFiftyPositionsAtOnePoint) {
  draw(*km1_);
  answer(100);
  // Only the subject code changes here. questionCount then gives 50, so the first 50 right answers
  // score one point each, for 50.
  exam_.subjectCode = 0;
  EXPECT_EQ(questionCount(exam_), 50);
  EXPECT_EQ(scorePaper(exam_, recordSet_), 50);
}

TEST_F(ScoringTest, PositionsPastAShortPaperScoreWhenTheirAnswerIsZero) {
  draw(*short_);
  ASSERT_EQ(recordSet_.recordCount(), 20);
  answer(20);
  // 20 right on the paper (two of them bank answers of 0) and 80 empty positions with answer 0.
  EXPECT_EQ(scorePaper(exam_, recordSet_), 100);
  // Position 60 lies past the 20-question paper and position 100 is empty too. Each now holds a
  // nonzero answer, so each loses its point: 100 - 2 = 98.
  exam_.answers[60] = 3;
  exam_.answers[100] = 1;
  EXPECT_EQ(scorePaper(exam_, recordSet_), 98);
  // With every answer 0, only the two bank answers of 0 on the paper match, plus the 80 empty
  // positions: 2 + 80 = 82.
  for (std::int32_t n = 1; n <= 100; ++n) exam_.answers[n] = 0;
  EXPECT_EQ(scorePaper(exam_, recordSet_), 82) << "two bank answers of 0 and 80 empty positions";
}

TEST_F(ScoringTest, WithoutAPaperNothingScoresButZeroAnswers) {
  TempBank missing;
  bank::FixedSeedSource seeds({0.5});
  exam_.subjectCode = 4;
  bank::PaperBuilder builder(connection_, recordSet_, window_, clock_, seeds, missing.folder(),
                             paperState(exam_));
  builder.buildPaper();
  // The empty folder gives no paper, and the record set is left with a count of -1.
  ASSERT_EQ(recordSet_.recordCount(), -1);
  exam_.answers[1] = 1;
  // Subject 4 scores 50 positions at two points each. Position 1 holds 1 and does not score, while
  // the 49 others hold 0 and do: 49 × 2 = 98.
  EXPECT_EQ(scorePaper(exam_, recordSet_), 98);
}

}  // namespace
}  // namespace exam
