// The answer card and navigation: previous, next, card clicks and the jump box.

#include <gtest/gtest.h>

#include "card_looks.h"
#include "exam_window_fixture.h"
#include "ui/number_text.h"

namespace {

using ui::CardLook;
using uitest::ExamWindowTest;
using uitest::hasLook;

class NavigationTest : public ExamWindowTest {
 protected:
  std::string titleOf(std::int32_t number) {
    return ui::decimalText(number) + "、" + paperText(number - 1, "title");
  }
  // Exactly one card has the current look: that of the question on show.
  void expectOnShow(std::int32_t number) {
    EXPECT_EQ(exam().currentQuestion, number);
    EXPECT_EQ(questionText(), titleOf(number));
    int current = 0;
    for (std::int32_t n = 1; n <= 100; ++n) {
      const ui::ControlRef card = window->cardButtons[n];
      if (!card.empty() && hasLook(form(), card, CardLook::Current)) {
        ++current;
        EXPECT_EQ(n, number);
      }
    }
    EXPECT_EQ(current, 1);
  }
  void clickCard(std::int32_t n) { click(window->cardButtons[n]); }
  // The whole text at once: one change of the edit box.
  void setJump(const std::string& text) { form().setText(named("编辑框1"), text); }
};

TEST_F(NavigationTest, NextAndPreviousMoveOneQuestionAndStopAtTheEnds) {
  build("km1", km1Questions());
  open();
  click("上一题");
  expectOnShow(1);
  click("下一题");
  expectOnShow(2);
  click("下一题");
  expectOnShow(3);
  click("上一题");
  expectOnShow(2);
  typeJump("100");
  expectOnShow(100);
  click("下一题");
  expectOnShow(100);
  click("上一题");
  expectOnShow(99);
}

TEST_F(NavigationTest, LeavingACardGivesItTheLookOfItsAnswer) {
  build("km1", km1Questions());
  open();
  exam().answers[1] = 2;
  click("下一题");
  EXPECT_TRUE(hasLook(form(), window->cardButtons[1], CardLook::Answered));
  click("下一题");
  EXPECT_TRUE(hasLook(form(), window->cardButtons[2], CardLook::Unanswered));
  // A stored answer that went back to 0 is unanswered again.
  exam().answers[1] = 0;
  clickCard(1);
  clickCard(3);
  EXPECT_TRUE(hasLook(form(), window->cardButtons[1], CardLook::Unanswered));
  expectOnShow(3);
}

TEST_F(NavigationTest, CardClicksPresentTheirQuestionWithItsStoredAnswer) {
  build("km1", km1Questions());
  open();
  const std::int32_t single = firstOfType(1) + 1;
  exam().answers[single] = 3;
  clickCard(single);
  expectOnShow(single);
  EXPECT_TRUE(form().checked(window->optionRadios[3]));
  EXPECT_FALSE(form().checked(window->optionRadios[1]));
  // Clicking the card on show presents it again; it stays current.
  form().setChecked(window->optionRadios[3], false);
  clickCard(single);
  expectOnShow(single);
  EXPECT_TRUE(form().checked(window->optionRadios[3]));
  clickCard(100);
  expectOnShow(100);
  clickCard(26);
  expectOnShow(26);
}

TEST_F(NavigationTest, TheJumpBoxReadsNumbersAsTyped) {
  build("km1", km1Questions());
  open();
  // Each keystroke is a change: "1" shows question 1, then "12" question 12.
  click("下一题");
  typeJump("1");
  expectOnShow(1);
  typeJump("2");
  expectOnShow(12);
  setJump("");
  expectOnShow(12);
  typeJump(QString::fromUtf8("１"));
  expectOnShow(1);
  typeJump(QString::fromUtf8("２"));
  expectOnShow(12);
  const struct {
    const char* text;
    std::int32_t shown;  // 0: stays where it is
  } cases[] = {{"5.9", 5}, {"１２", 12}, {"　７", 7}, {"100", 100}, {"101", 0}, {"0", 0},
               {"-3", 0},  {"abc", 0},  {"  42题", 42}, {"3e1", 30}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    clickCard(50);
    setJump(c.text);
    expectOnShow(c.shown == 0 ? 50 : c.shown);
    EXPECT_EQ(form().text(named("编辑框1")), c.text);
  }
}

TEST_F(NavigationTest, AJumpRestoresTheStoredAnswer) {
  build("km4", km4Questions());
  open();
  const std::int32_t multiple = firstOfType(2) + 1;
  exam().answers[multiple] = 24;
  setJump(ui::decimalText(multiple));
  expectOnShow(multiple);
  EXPECT_FALSE(form().checked(window->optionChecks[1]));
  EXPECT_TRUE(form().checked(window->optionChecks[2]));
  EXPECT_TRUE(form().checked(window->optionChecks[4]));
  setJump("51");
  expectOnShow(multiple);
}

TEST_F(NavigationTest, AShortPaperKeepsAHundredCardsAndStopsAtItsEnd) {
  // 10 judgement and 5 single-choice questions for a paper that asks for 40 and 60.
  auto shiti = testbank::questions(0, 1, 10);
  const auto single = testbank::questions(1, 101, 5, 2);
  shiti.insert(shiti.end(), single.begin(), single.end());
  build("km1", shiti);
  open();
  EXPECT_EQ(window->paper().recordCount(), 15);
  EXPECT_FALSE(window->cardButtons[100].empty());
  typeJump("15");
  expectOnShow(15);
  click("下一题");
  expectOnShow(15);
  setJump("16");
  expectOnShow(15);
  // A card past the paper shows an empty judgement question under its number.
  clickCard(60);
  EXPECT_EQ(exam().currentQuestion, 60);
  EXPECT_EQ(questionText(), "60、");
  EXPECT_TRUE(hasLook(form(), window->cardButtons[60], CardLook::Current));
  // From there, previous does nothing: the question lies beyond the paper.
  click("上一题");
  EXPECT_EQ(exam().currentQuestion, 60);
  clickCard(14);
  expectOnShow(14);
}

using NavigationDeathTest = NavigationTest;

TEST_F(NavigationDeathTest, ACardEventFromAnotherKindOfControlIsFatal) {
  build("km1", km1Questions());
  open();
  const auto wrongKind = [this] {
    removeBankFiles();
    form().deliver(window->cardButtons[5], ui::Event::Clicked, named("下一题"));
  };
  EXPECT_EXIT(wrongKind(), testing::ExitedWithCode(255), "(^|\n)运行时出错!");
}

}  // namespace
