// Start-up: the window opens on question 1 of a fresh paper with its card and controls built.

#include <gtest/gtest.h>

#include <QGroupBox>

#include "card_looks.h"
#include "exam_window_fixture.h"
#include "ui/number_text.h"
#include "ui/owner_drawn_button.h"

namespace {

using uitest::ExamWindowTest;
using ui::CardLook;

// Controls shown only while answering, controls shown only in review, and templates that are
// cloned but never shown themselves.
const char* const kAnswering[] = {"标签2", "编辑框1", "标签3", "自动下一题", "交卷"};
const char* const kReviewing[] = {"本次得分", "重新出卷", "答题状况", "正确答案", "对错", "查看题解"};
const char* const kTemplates[] = {"单选框1", "选择框1", "按钮正确", "按钮ABCD", "超级按钮1"};

// A km1 paper has 100 questions, laid out as 4 rows of 25 cards. Each card is cloned from 超级按钮1
// and tagged with its number.
TEST_F(ExamWindowTest, Km1OpensAnsweringOnQuestionOneWithAFourRowCard) {
  build("km1", km1Questions());
  open();
  EXPECT_TRUE(desktop.boxes.empty());
  EXPECT_EQ(exam().examState, exam::Answering);
  EXPECT_EQ(exam().currentQuestion, 1);
  EXPECT_EQ(exam().subjectCode, 1);
  EXPECT_EQ(window->paper().recordCount(), 100);
  EXPECT_EQ(caption(form().window()), "模拟考试 km1");
  EXPECT_EQ(form().height(form().window()), 538);
  EXPECT_EQ(form().height(named("分组框1")), 133);
  EXPECT_TRUE(widget(form().window())->isVisible());

  // cardButtons is indexed from 1, like question numbers.
  for (std::int32_t n = 1; n <= 100; ++n) {
    const ui::ControlRef card = window->cardButtons[n];
    ASSERT_FALSE(card.empty()) << n;
    EXPECT_EQ(form().templateOf(card), named("超级按钮1"));
    EXPECT_EQ(caption(card), ui::decimalText(n));
    EXPECT_EQ(form().tag(card), ui::decimalText(n));
    // Rows and columns count from 1. Card 26 is row 2, column 1, giving left 31−25 = 6 and top
    // 60−18 = 42. Card 100 is row 4, column 25, giving 750 and 102.
    const int r = (n - 1) / 25 + 1, c = (n - 1) % 25 + 1;
    EXPECT_EQ(form().left(card), 31 * c - 25) << n;
    EXPECT_EQ(form().top(card), 30 * r - 18) << n;
    EXPECT_TRUE(widget(card)->isVisible()) << n;
    EXPECT_EQ(widget(card)->size(), QSize(28, 24));
  }
  EXPECT_EQ(form().left(window->cardButtons[26]), 6);
  EXPECT_EQ(form().top(window->cardButtons[26]), 42);
  EXPECT_EQ(form().left(window->cardButtons[100]), 750);
  EXPECT_EQ(form().top(window->cardButtons[100]), 102);
  EXPECT_TRUE(uitest::hasLook(form(), window->cardButtons[1], CardLook::Current));
  // A card that was never current keeps the template's look.
  EXPECT_FALSE(form().bold(window->cardButtons[2]));
  EXPECT_EQ(form().normalTextColour(window->cardButtons[2]), ui::kBlack);

  EXPECT_EQ(form().period(named("时钟1")), 1000);
  EXPECT_EQ(caption(named("标签时间")), "");
  for (const char* name : kAnswering) EXPECT_TRUE(form().visible(named(name))) << name;
  for (const char* name : kReviewing) EXPECT_FALSE(form().visible(named(name))) << name;
  for (const char* name : kTemplates) EXPECT_FALSE(form().visible(named(name))) << name;
  EXPECT_TRUE(form().checked(named("自动下一题")));
  EXPECT_EQ(questionText(), "1、" + paperText(0, "title"));
}

// Options are cloned into a column at left 30, spaced 40 pixels apart: option 1 sits at top 100
// and option 4 at top 220.
TEST_F(ExamWindowTest, OptionAndAnswerControlsAreClonedInPlace) {
  build("km1", km1Questions());
  open();
  for (std::int32_t k = 1; k <= 4; ++k) {
    EXPECT_EQ(form().templateOf(window->optionChecks[k]), named("选择框1"));
    EXPECT_EQ(form().templateOf(window->optionRadios[k]), named("单选框1"));
    EXPECT_EQ(form().left(window->optionChecks[k]), 30);
    EXPECT_EQ(form().top(window->optionChecks[k]), 40 * k + 60);
    EXPECT_EQ(form().left(window->optionRadios[k]), 30);
    EXPECT_EQ(form().top(window->optionRadios[k]), 40 * k + 60);
    EXPECT_EQ(widget(window->optionRadios[k])->size(), QSize(320, 30));
    EXPECT_EQ(form().tag(window->optionRadios[k]), ui::decimalText(k));
    EXPECT_EQ(form().templateOf(window->letterButtons[k]), named("按钮ABCD"));
    EXPECT_EQ(caption(window->letterButtons[k]), std::string(1, static_cast<char>('A' + k - 1)));
    EXPECT_EQ(form().top(window->letterButtons[k]), 300);
  }
  // Letter buttons step 45 pixels from 16; the two judgement buttons take the first and third of
  // those places.
  EXPECT_EQ(form().left(window->letterButtons[1]), 16);
  EXPECT_EQ(form().left(window->letterButtons[2]), 61);
  EXPECT_EQ(form().left(window->letterButtons[3]), 106);
  EXPECT_EQ(form().left(window->letterButtons[4]), 151);
  EXPECT_EQ(caption(window->judgeButtons[1]), "正确");
  EXPECT_EQ(caption(window->judgeButtons[2]), "错误");
  EXPECT_EQ(form().left(window->judgeButtons[1]), 16);
  EXPECT_EQ(form().left(window->judgeButtons[2]), 106);
  EXPECT_EQ(form().top(window->judgeButtons[2]), 300);
  EXPECT_EQ(widget(window->judgeButtons[1])->size(), QSize(80, 32));
}

// A km4 paper has 50 questions on 2 rows. The window and the frame are each 60 pixels shorter than
// for km1 (478 vs 538, 73 vs 133), which is two rows of 30.
TEST_F(ExamWindowTest, Km4OpensShorterWithATwoRowCard) {
  build("km4", km4Questions());
  open();
  EXPECT_EQ(exam().subjectCode, 4);
  EXPECT_EQ(window->paper().recordCount(), 50);
  EXPECT_EQ(form().height(form().window()), 478);
  EXPECT_EQ(widget(form().window())->height(), 461);
  EXPECT_EQ(form().height(named("分组框1")), 73);
  for (std::int32_t n = 1; n <= 50; ++n) EXPECT_FALSE(window->cardButtons[n].empty()) << n;
  for (std::int32_t n = 51; n <= 100; ++n) EXPECT_TRUE(window->cardButtons[n].empty()) << n;
  // Card 50 is row 2, column 25, so its top is 30·2−18 = 42.
  EXPECT_EQ(form().top(window->cardButtons[50]), 42);
  // Every card lies inside the shortened frame, and the frame inside the window.
  const QWidget* frame = widget(named("分组框1"));
  EXPECT_TRUE(frame->rect().contains(widget(window->cardButtons[50])->geometry()));
  EXPECT_TRUE(widget(form().window())->rect().contains(frame->geometry()));
}

// Without a data file the window still opens, with one box and the full 100-card layout. Question
// 1 is empty and of type 0, with two option radios and the judgement buttons.
TEST_F(ExamWindowTest, AMissingBankShowsOneBoxAndAnEmptyJudgementQuestion) {
  open(bank.folder());  // nothing built: no data.mdb
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].caption, "");
  EXPECT_EQ(caption(form().window()), "");
  EXPECT_EQ(window->paper().recordCount(), -1);
  EXPECT_EQ(form().height(form().window()), 538);
  for (std::int32_t n = 1; n <= 100; ++n) EXPECT_FALSE(window->cardButtons[n].empty());
  EXPECT_EQ(questionText(), "1、");
  EXPECT_EQ(exam().currentType, 0);
  EXPECT_TRUE(form().visible(window->optionRadios[1]));
  EXPECT_TRUE(form().visible(window->optionRadios[2]));
  EXPECT_FALSE(form().visible(window->optionRadios[3]));
  EXPECT_EQ(caption(window->optionRadios[1]), "");
  EXPECT_TRUE(form().visible(window->judgeButtons[1]));
  EXPECT_EQ(exam().examState, exam::Answering);
  // Nothing to move to.
  click("下一题");
  typeJump("5");
  EXPECT_EQ(exam().currentQuestion, 1);
  EXPECT_EQ(desktop.boxes.size(), 1u);
}

// The capitalised KM1 gives subject code 0, so no questions are drawn and only the settings row is
// left. The window still keeps the km1 height and 100 cards.
TEST_F(ExamWindowTest, ABankWithoutAKnownSubjectDrawsNoPaper) {
  build("KM1", km1Questions());
  open();
  EXPECT_TRUE(desktop.boxes.empty());
  EXPECT_EQ(exam().subjectCode, 0);
  EXPECT_EQ(caption(form().window()), "模拟考试 KM1");
  EXPECT_EQ(window->paper().recordCount(), 1);  // the settings row stays
  EXPECT_EQ(form().height(form().window()), 538);
  EXPECT_FALSE(window->cardButtons[100].empty());
  // Question 1 is read from the settings row, whose only shared field is title.
  EXPECT_EQ(questionText(), "1、模拟考试 KM1");
  EXPECT_EQ(exam().currentType, 0);
}

}  // namespace
