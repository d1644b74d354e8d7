// The review panel: verdict, correct answer and the explanation link, filled on navigation.

#include <gtest/gtest.h>

#include "card_looks.h"
#include "exam_window_fixture.h"
#include "ui/number_text.h"

namespace {

using ui::CardLook;
using uitest::ExamWindowTest;
using uitest::hasLook;

// kNow is in days, so 1.0 / 86400 is one second and 1 is one day.
constexpr double kNow = 46000.5;  // 9 December 2025 12:00

class ReviewTest : public ExamWindowTest {
 protected:
  // A km4 bank whose questions name explanation pages: id 1..22 judgement (answers 1 and 2 in
  // turn), 101..127 single choice, 201..206 multiple choice with the answers below.
  void buildReviewBank(const std::string& explainDate) {
    auto shiti = km4Questions();
    for (auto& q : shiti) {
      // Even ids answer 2 and odd ids 1, so id 4 gets 2 and id 5 gets 1, and the judgement test
      // can see both words.
      if (q.type == 0) q.answer = q.id % 2 == 0 ? 2 : 1;
      // Both multiple-choice answers hold the digits 1, 2 and 4 in different orders, which the
      // review shows alike as ABD.
      if (q.type == 2) q.answer = q.id % 2 == 0 ? 124 : 421;
      // Ids divisible by 3 get no page (0) and the rest a nonzero page, so id 102 gets 0 and id
      // 101 gets 7101; each type then has questions with and without a page.
      q.explainid = q.id % 3 == 0 ? 0 : 7000 + q.id;
    }
    build("km4", shiti, explainDate);
  }

  void review() {
    // Sets the state straight on the session instead of submitting, so answers a test put in stay
    // as they are; applyStateLayout must follow for the controls to switch.
    exam().examState = exam::Reviewing;
    window->applyStateLayout();
  }

  // Returns the zero-based record position of the first question of that type whose page presence
  // matches, or -1; callers add 1 for the card number, so a miss gives 0, which the link test
  // rejects.
  std::int32_t positionWhere(std::int32_t type, bool withExplanation) {
    for (std::int32_t p = 0; p < window->paper().recordCount(); ++p) {
      if (paperInteger(p, "type") == type &&
          (paperInteger(p, "explainid") != 0) == withExplanation) {
        return p;
      }
    }
    return -1;
  }

  void goTo(std::int32_t number) { click(window->cardButtons[number]); }
  std::string verdict() { return caption(named("答题状况")); }
  ui::Colour verdictColour() { return form().textColour(named("答题状况")); }
  std::string correct() { return caption(named("对错")); }
  bool linkShown() { return form().visible(named("查看题解")); }
};

// Review hides the answering controls, shows the score and review controls, and keeps navigation
// and the question widgets in both states.
TEST_F(ReviewTest, TheLayoutSwitchesBetweenAnsweringAndReviewing) {
  buildReviewBank("2024-01-01");
  clock.time = kNow;
  open();
  review();
  for (const char* name : {"标签2", "编辑框1", "标签3", "自动下一题", "交卷"}) {
    EXPECT_FALSE(form().visible(named(name))) << name;
  }
  for (const char* name : {"本次得分", "重新出卷", "答题状况", "正确答案", "对错"}) {
    EXPECT_TRUE(form().visible(named(name))) << name;
  }
  for (const char* name : {"上一题", "下一题", "标签1", "标签时间", "问题标签", "图片框1", "分组框1"}) {
    EXPECT_TRUE(form().visible(named(name))) << name;
  }
  EXPECT_EQ(caption(named("正确答案")), "正确答案：");
  exam().examState = exam::Answering;
  window->applyStateLayout();
  EXPECT_TRUE(form().visible(named("交卷")));
  EXPECT_FALSE(form().visible(named("查看题解")));
}

TEST_F(ReviewTest, VerdictAndCorrectAnswerFollowTheStoredAnswer) {
  buildReviewBank("2024-01-01");
  clock.time = kNow;
  open();
  const std::int32_t judgement = positionWhere(0, true) + 1;
  const std::int32_t multiple = positionWhere(2, true) + 1;
  const std::int32_t bankJudgement = paperInteger(judgement - 1, "answer");
  const std::int32_t bankMultiple = paperInteger(multiple - 1, "answer");
  review();

  // Answers are indexed by one-based card number, while paperInteger takes the zero-based
  // position, hence the minus 1 above.
  exam().answers[judgement] = bankJudgement;
  goTo(judgement);
  EXPECT_EQ(verdict(), "恭喜您，答对了");
  EXPECT_EQ(verdictColour(), ui::kBlue);
  EXPECT_EQ(correct(), bankJudgement == 1 ? "对" : "错");

  // 12 holds A and B but lacks the D of the bank's answer, so the verdict is wrong while the
  // checks show the stored A and B.
  exam().answers[multiple] = 12;
  goTo(multiple);
  EXPECT_EQ(verdict(), "遗憾，您答错了");
  EXPECT_EQ(verdictColour(), ui::kRed);
  EXPECT_EQ(correct(), "ABD");  // 124 and 421 alike
  EXPECT_TRUE(form().checked(window->optionChecks[1]));
  EXPECT_TRUE(form().checked(window->optionChecks[2]));
  EXPECT_TRUE(bankMultiple == 124 || bankMultiple == 421);

  exam().answers[judgement] = 0;
  goTo(judgement);
  EXPECT_EQ(verdict(), "您没有作答");
  EXPECT_EQ(verdictColour(), ui::kRed);
  // In review no answer button shows.
  EXPECT_FALSE(form().visible(window->judgeButtons[1]));
  EXPECT_FALSE(form().visible(window->letterButtons[1]));
}

TEST_F(ReviewTest, JudgementAnswersShowRightOrWrongWord) {
  buildReviewBank("2024-01-01");
  clock.time = kNow;
  open();
  review();
  bool sawTrue = false, sawFalse = false;
  for (std::int32_t p = 0; p < window->paper().recordCount(); ++p) {
    if (paperInteger(p, "type") != 0) continue;
    const std::int32_t answer = paperInteger(p, "answer");
    goTo(p + 1);
    EXPECT_EQ(correct(), answer == 1 ? "对" : "错");
    (answer == 1 ? sawTrue : sawFalse) = true;
  }
  EXPECT_TRUE(sawTrue && sawFalse);
}

TEST_F(ReviewTest, TheLinkNeedsAPageAndAPastDateAndOpensTheAddress) {
  buildReviewBank("2025-12-09 12:00:00");
  open();
  const std::int32_t withPage = positionWhere(1, true) + 1;
  const std::int32_t withoutPage = positionWhere(1, false) + 1;
  ASSERT_GT(withPage, 0);
  ASSERT_GT(withoutPage, 0);
  review();

  clock.time = kNow;  // the explanation date itself: not strictly before
  goTo(withPage);
  EXPECT_FALSE(linkShown());
  // One second past the explanation date is strictly after it, so the link shows and its tag holds
  // the page's address.
  clock.time = kNow + 1.0 / 86400;
  goTo(withPage);
  ASSERT_TRUE(linkShown());
  const std::string address =
      std::string(uitest::kExplainBase) + "/tiku/" +
      ui::decimalText(paperInteger(withPage - 1, "explainid")) + ".html";
  EXPECT_EQ(form().tag(named("查看题解")), address);
  click("查看题解");
  ASSERT_EQ(desktop.addresses.size(), 1u);
  EXPECT_EQ(desktop.addresses[0], address);

  // No page: hidden, and the tag keeps the last address.
  goTo(withoutPage);
  EXPECT_FALSE(linkShown());
  EXPECT_EQ(form().tag(named("查看题解")), address);
  // A date in the future hides every link.
  clock.time = kNow - 1;
  goTo(withPage);
  EXPECT_FALSE(linkShown());
}

TEST_F(ReviewTest, LeavingACardInReviewColoursItRightOrWrong) {
  buildReviewBank("2024-01-01");
  clock.time = kNow;
  open();
  exam().answers[1] = paperInteger(0, "answer");
  exam().answers[2] = 0;
  review();
  // Leaving card 1, whose answer matches the bank's, colours it Right; leaving card 2, unanswered,
  // colours it Wrong.
  click("下一题");
  EXPECT_TRUE(hasLook(form(), window->cardButtons[1], CardLook::Right));
  click("下一题");
  EXPECT_TRUE(hasLook(form(), window->cardButtons[2], CardLook::Wrong));
  // Previous and next fill the panel for the question they reach.
  EXPECT_EQ(verdict(), "您没有作答");
  click("上一题");
  EXPECT_EQ(verdict(), "您没有作答");
  click("上一题");
  EXPECT_EQ(verdict(), "恭喜您，答对了");
}

TEST_F(ReviewTest, AnExplanationClickWithAnEmptyTagHandsOverAnEmptyAddress) {
  buildReviewBank("2024-01-01");
  open();
  // Raises the click with no question reached in review, so the tag was never set and its empty
  // value goes to the desktop as it is.
  form().raise(named("查看题解"), ui::Event::Clicked);
  ASSERT_EQ(desktop.addresses.size(), 1u);
  EXPECT_EQ(desktop.addresses[0], "");
}

}  // namespace
