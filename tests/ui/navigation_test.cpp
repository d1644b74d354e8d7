// The answer card and navigation by the real widgets: previous, next, card clicks and the jump
// box.

#include <gtest/gtest.h>

#include "exam_window_fixture.h"

namespace {

using exam::CardLook;
using uitest::ExamWindowTest;

class NavigationTest : public ExamWindowTest {
 protected:
  // Exactly one card has the current look: that of the question on show.
  void expectOnShow(std::int32_t number) {
    EXPECT_EQ(session().currentQuestion(), number);
    EXPECT_EQ(questionText(), titleOf(number));
    EXPECT_TRUE(oneCurrentCard());
  }
};

TEST_F(NavigationTest, NextAndPreviousMoveOneQuestionAndStopAtTheEnds) {
  open(examtest::km1Paper());
  click(button("previousQuestion"));
  expectOnShow(1);
  click(button("nextQuestion"));
  expectOnShow(2);
  click(button("nextQuestion"));
  expectOnShow(3);
  click(button("previousQuestion"));
  expectOnShow(2);
  typeJump("100");
  expectOnShow(100);
  click(button("nextQuestion"));
  expectOnShow(100);
  click(button("previousQuestion"));
  expectOnShow(99);
}

TEST_F(NavigationTest, LeavingACardGivesItTheLookOfItsAnswer) {
  open(examtest::km4Paper());
  setAutoAdvance(false);
  const std::int32_t multiple = firstOfType(2);
  goTo(multiple);
  click(box(2));
  click(button("nextQuestion"));
  EXPECT_TRUE(hasLook(multiple, CardLook::Answered));
  click(button("nextQuestion"));
  EXPECT_TRUE(hasLook(multiple + 1, CardLook::Unanswered));
  // A stored answer that went back to 0 is unanswered again.
  goTo(multiple);
  click(box(2));
  goTo(3);
  EXPECT_TRUE(hasLook(multiple, CardLook::Unanswered));
  expectOnShow(3);
}

TEST_F(NavigationTest, CardClicksPresentTheirQuestionWithItsStoredAnswer) {
  open(examtest::km1Paper());
  setAutoAdvance(false);
  const std::int32_t single = firstOfType(1);
  goTo(single);
  click(radio(3));
  goTo(1);
  goTo(single);
  expectOnShow(single);
  EXPECT_TRUE(radio(3)->isChecked());
  EXPECT_FALSE(radio(1)->isChecked());
  // Clicking the card on show presents it again; it stays current.
  goTo(single);
  expectOnShow(single);
  EXPECT_TRUE(radio(3)->isChecked());
  goTo(100);
  expectOnShow(100);
  goTo(26);
  expectOnShow(26);
}

TEST_F(NavigationTest, TheJumpBoxReadsNumbersAsTyped) {
  open(examtest::km1Paper());
  // Each keystroke is a change: "1" shows question 1, then "12" question 12.
  click(button("nextQuestion"));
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
    goTo(50);
    setJump(c.text);
    expectOnShow(c.shown == 0 ? 50 : c.shown);
    // The window neither clears nor rewrites the box.
    EXPECT_EQ(jumpBox()->text().toStdString(), c.text);
  }
}

TEST_F(NavigationTest, AJumpRestoresTheStoredAnswer) {
  open(examtest::km4Paper());
  const std::int32_t multiple = firstOfType(2);
  goTo(multiple);
  click(letter(2));
  click(box(4));
  goTo(1);
  setJump(exam::decimalText(multiple));
  expectOnShow(multiple);
  EXPECT_FALSE(box(1)->isChecked());
  EXPECT_TRUE(box(2)->isChecked());
  EXPECT_TRUE(box(4)->isChecked());
  setJump("51");
  expectOnShow(multiple);
}

TEST_F(NavigationTest, AShortPaperKeepsAHundredCardsAndStopsAtItsEnd) {
  // 10 judgement and 5 single-choice questions for a paper that asks for 40 and 60.
  open(examtest::paper("km1", examtest::concat({examtest::questions(0, 1, 10),
                                                examtest::questions(1, 101, 5, 2)})));
  EXPECT_EQ(paperSize(), 15);
  EXPECT_NE(card(100), nullptr);
  typeJump("15");
  expectOnShow(15);
  click(button("nextQuestion"));
  expectOnShow(15);
  setJump("16");
  expectOnShow(15);
  // A card past the paper shows an empty judgement question under its number.
  goTo(60);
  EXPECT_EQ(session().currentQuestion(), 60);
  EXPECT_EQ(questionText(), "60、");
  EXPECT_TRUE(hasLook(60, CardLook::Current));
  // From there, previous does nothing: the question lies beyond the paper.
  click(button("previousQuestion"));
  EXPECT_EQ(session().currentQuestion(), 60);
  goTo(14);
  expectOnShow(14);
}

}  // namespace
