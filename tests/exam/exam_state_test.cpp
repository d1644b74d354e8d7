/*
 * Checks the Exam record and the helpers around it. The answers array is numbered 1 to 100, and
 * any other index ends the process. paperState gives writable views of the exam's own fields. The
 * question count and points follow the subject code, and the result texts change at a pass mark of
 * 90.
 */
#include <gtest/gtest.h>

#include "exam/exam_state.h"
#include "exam/result_text.h"
#include "exam/scoring.h"

namespace exam {
namespace {

TEST(Answers, HoldOneHundredAnswersNumberedFromOne) {
  Exam exam;
  // A fresh Exam starts each of the 100 slots at 0, read here through the non-const subscript.
  for (std::int32_t n = 1; n <= 100; ++n) EXPECT_EQ(exam.answers[n], 0);
  exam.answers[1] = 134;
  exam.answers[100] = 2;
  // The const view goes through the const subscript, which must see the values written above.
  const Exam& view = exam;
  EXPECT_EQ(view.answers[1], 134);
  EXPECT_EQ(view.answers[100], 2);
  EXPECT_EQ(view.answers[2], 0);
}

using AnswersDeathTest = ::testing::Test;

TEST_F(AnswersDeathTest, AnIndexOutsideOneToHundredIsTheRuntimesFatalError) {
  // The threadsafe style re-executes the test binary for each death check instead of forking the
  // running process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Exam exam;
  // Index 0 is outside because numbering starts at 1. Each bad index must exit with code 255 and
  // print 运行时出错! on stderr.
  EXPECT_EXIT(exam.answers[0] = 1, ::testing::ExitedWithCode(255), "运行时出错!");
  EXPECT_EXIT(exam.answers[101] = 1, ::testing::ExitedWithCode(255), "运行时出错!");
  const Exam& view = exam;
  EXPECT_EXIT((void)view.answers[-1], ::testing::ExitedWithCode(255), "运行时出错!");
}

TEST(PaperState, RefersToTheExamsOwnValues) {
  Exam exam;
  const bank::PaperState state = paperState(exam);
  // The writes go through a const PaperState and the checks read exam, so its members must refer
  // back to the exam's own fields.
  state.explainDate = 40000.5;
  state.examEndTime = 46000.25;
  state.subjectCode = 4;
  EXPECT_EQ(exam.explainDate, 40000.5);
  EXPECT_EQ(exam.examEndTime, 46000.25);
  EXPECT_EQ(exam.subjectCode, 4);
}

TEST(Scoring, QuestionCountAndPointsFollowTheSubject) {
  const struct {
    std::int32_t subjectCode, count, points;
  } cases[] = {{1, 100, 1}, {4, 50, 2}, {0, 50, 1}, {2, 50, 1}, {-1, 50, 1}};
  // Only code 1 gives 100 one-point questions and only 4 gives 50 two-point ones. Every other code
  // shown, including 0 and -1, gives 50 at one point.
  for (const auto& c : cases) {
    Exam exam;
    exam.subjectCode = c.subjectCode;
    EXPECT_EQ(questionCount(exam), c.count) << c.subjectCode;
    EXPECT_EQ(pointsPerRightAnswer(exam), c.points) << c.subjectCode;
  }
}

TEST(ResultText, ScoreLabelAndMessage) {
  EXPECT_EQ(scoreLabelText(0), "本次得分:0分");
  EXPECT_EQ(scoreLabelText(88), "本次得分:88分");
  EXPECT_EQ(scoreLabelText(100), "本次得分:100分");
  EXPECT_EQ(resultMessage(90), "恭喜您考试过关,您的得分为:90分");
  EXPECT_EQ(resultMessage(100), "恭喜您考试过关,您的得分为:100分");
  EXPECT_EQ(resultMessage(89), "对不起,您末通过考试,您的得分为:89分");
  EXPECT_EQ(resultMessage(0), "对不起,您末通过考试,您的得分为:0分");
  EXPECT_EQ(resultMessage(-3), "对不起,您末通过考试,您的得分为:-3分");
  // resultMessage switches text between 89 and 90, and passed agrees at the same boundary.
  EXPECT_TRUE(passed(90));
  EXPECT_FALSE(passed(89));
}

}  // namespace
}  // namespace exam
