// Answer input: option radios, check boxes, letter and judgement buttons, and the advance to
// the next question after a single answer.

#include <gtest/gtest.h>

#include "exam_window_fixture.h"

namespace {

using exam::CardLook;
using uitest::ExamWindowTest;
using uitest::Input;

// Adds openers for the km1 and km4 papers and a check that every option is shown unticked. After
// an automatic advance, that check proves the next question starts with a clear screen.
class AnswerInputTest : public ExamWindowTest {
 protected:
  void openKm1() {
    open(examtest::km1Paper());
  }
  void openKm4() {
    open(examtest::km4Paper());
  }
  void expectNoOptionTicked() {
    // Options run 1 to 4. Both the radio and the box of each are checked, because the next
    // question may be of either kind.
    for (std::int32_t k = 1; k <= 4; ++k) {
      EXPECT_FALSE(radio(k)->isChecked()) << "radio " << k;
      EXPECT_FALSE(box(k)->isChecked()) << "box " << k;
    }
  }
};

TEST_F(AnswerInputTest, ASingleAnswerIsStoredAndAdvancesToAClearedNextQuestion) {
  openKm1();
  struct Case {
    const char* what;
    std::int32_t type;
    Input input;
    std::int32_t option;
    std::int32_t stored;
  };
  // Each case gives the question type the session reports (1 for the single choice rows, 0 for the
  // judgement rows), the way of input, the option entered and the value expected in the session. A
  // judgement stores 1 for the first button and 2 for the second.
  const Case cases[] = {
      {"single choice, radio 3", 1, Input::Radios, 3, 3},
      {"single choice, letter D", 1, Input::Buttons, 4, 4},
      {"judgement, radio 2", 0, Input::Radios, 2, 2},
      {"judgement, 正确", 0, Input::Buttons, 1, 1},
      {"judgement, 错误", 0, Input::Buttons, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int32_t n = firstOfType(c.type);
    // Question n + 1 must exist, so the single answer has somewhere to advance to.
    ASSERT_LT(n, paperSize());
    // Question n + 1 had an answer before: advancing onto it does not put it back.
    goTo(n + 1);
    // Auto advance is off while question n + 1 gets its earlier answer 1, so that click stays on n
    // + 1. It is switched back on before the answer under test is entered.
    setAutoAdvance(false);
    click(radio(1));
    setAutoAdvance(true);
    goTo(n);
    EXPECT_EQ(session().currentType(), c.type);
    enter(c.option, c.input);
    EXPECT_EQ(session().answer(n), c.stored);
    EXPECT_EQ(session().currentQuestion(), n + 1);
    EXPECT_EQ(questionText(), titleOf(n + 1));
    EXPECT_TRUE(hasLook(n, CardLook::Answered));
    EXPECT_TRUE(oneCurrentCard());
    expectNoOptionTicked();
    // The stored 1 survives even though expectNoOptionTicked passed. Advancing clears the screen,
    // not the session.
    EXPECT_EQ(session().answer(n + 1), 1);
    // Leaving it without a click keeps its earlier answer.
    click(button("nextQuestion"));
    EXPECT_TRUE(hasLook(n + 1, CardLook::Answered));
  }
}

TEST_F(AnswerInputTest, WithoutAutoAdvanceOrOnTheLastQuestionTheQuestionStaysOnShow) {
  openKm1();
  struct Case {
    bool autoAdvance;
    bool last;
  };
  // Questions are numbered 1 to paperSize(), so `last` picks the final one. The three cases are:
  // no auto advance mid-paper, auto advance on the last question, and neither.
  for (const Case c : {Case{false, false}, Case{true, true}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << "auto " << c.autoAdvance << ", last " << c.last);
    const std::int32_t n = c.last ? paperSize() : firstOfType(1);
    setAutoAdvance(c.autoAdvance);
    goTo(n);
    const std::int32_t type = session().currentType();
    click(radio(2));
    EXPECT_EQ(session().answer(n), 2);
    EXPECT_EQ(session().currentQuestion(), n);
    EXPECT_EQ(questionText(), titleOf(n));
    EXPECT_TRUE(radio(2)->isChecked());
    EXPECT_TRUE(oneCurrentCard());
    // The second answer is given by button: a letter on a single choice, the first judgement
    // button otherwise. Letter 3 stores 3 and judgement 1 stores 1, and exactly that option is
    // shown ticked.
    if (type == 1) {
      click(letter(3));
    } else {
      click(judge(1));
    }
    const std::int32_t expected = type == 1 ? 3 : 1;
    EXPECT_EQ(session().answer(n), expected);
    EXPECT_EQ(session().currentQuestion(), n);
    EXPECT_EQ(tickedOptions(), expected);
  }
}

TEST_F(AnswerInputTest, JudgementButtonsSetTheFirstTwoRadiosAndStoreOneOrTwo) {
  openKm1();
  setAutoAdvance(false);
  const std::int32_t n = firstOfType(0);
  goTo(n);
  ASSERT_TRUE(shown(judge(1)));
  ASSERT_TRUE(shown(judge(2)));
  click(judge(2));
  EXPECT_EQ(session().answer(n), 2);
  EXPECT_FALSE(radio(1)->isChecked());
  EXPECT_TRUE(radio(2)->isChecked());
  click(judge(1));
  EXPECT_EQ(session().answer(n), 1);
  EXPECT_TRUE(radio(1)->isChecked());
  EXPECT_FALSE(radio(2)->isChecked());
  // A radio click followed by the judgement button for the same option still stores 2, with one
  // option ticked.
  click(radio(2));
  click(judge(2));
  EXPECT_EQ(session().answer(n), 2);
  EXPECT_EQ(tickedOptions(), 2);
}

TEST_F(AnswerInputTest, LetterButtonsOnASingleChoiceMoveTheRadio) {
  openKm1();
  setAutoAdvance(false);
  const std::int32_t n = firstOfType(1);
  goTo(n);
  // The repeated 4 shows that a second click on the same letter keeps the answer. A
  // multiple-choice box would clear it instead.
  for (const std::int32_t k : {3, 1, 4, 4, 2}) {
    click(letter(k));
    EXPECT_EQ(session().answer(n), k);
    EXPECT_EQ(tickedOptions(), k);
  }
}

TEST_F(AnswerInputTest, MultipleChoiceByBoxesAndLettersInAnyMixStoresAscendingDigits) {
  openKm4();
  const std::int32_t n = firstOfType(2);
  ASSERT_GT(n, 0);
  struct Step {
    bool byLetter;
    std::int32_t option;
    std::int32_t stored;
  };
  // The stored value lists the ticked options as ascending digits, whatever the order of clicks.
  // Letters toggle just as boxes do. In the long sequence, box 4 then letter 2 give 24, box 1
  // gives 124 and letter 3 gives 1234; unticking 2 gives 134, and clearing everything gives 0.
  const std::vector<std::vector<Step>> sequences = {
      {{false, 1, 1}, {false, 3, 13}, {false, 1, 3}, {false, 3, 0}},
      {{true, 1, 1}, {true, 3, 13}, {true, 3, 1}, {true, 1, 0}},
      {{true, 3, 3}, {false, 1, 13}, {true, 1, 3}, {false, 3, 0}},
      {{false, 4, 4}, {true, 2, 24}, {false, 1, 124}, {true, 3, 1234}, {false, 2, 134},
       {false, 1, 34}, {true, 3, 4}, {false, 4, 0}},
      {{true, 2, 2}, {true, 2, 0}},
  };
  for (const auto& steps : sequences) {
    // Every sequence ends at 0, so each one starts from question n with nothing ticked.
    goTo(n);
    for (const Step& s : steps) {
      click(s.byLetter ? static_cast<QWidget*>(letter(s.option)) : box(s.option));
      EXPECT_EQ(session().answer(n), s.stored) << (s.byLetter ? "letter " : "box ") << s.option;
      EXPECT_EQ(tickedOptions(), s.stored);
      // A multiple choice never advances by itself.
      EXPECT_EQ(session().currentQuestion(), n);
    }
  }
  // Unticked again, the question counts as unanswered when it is left.
  click(button("nextQuestion"));
  EXPECT_TRUE(hasLook(n, CardLook::Unanswered));
  click(button("previousQuestion"));
  // Box 1 and then letter 3 store 13. On leaving, the card turns Answered, and on return both
  // options are shown ticked again.
  click(box(1));
  click(letter(3));
  EXPECT_EQ(session().answer(n), 13);
  click(button("nextQuestion"));
  EXPECT_TRUE(hasLook(n, CardLook::Answered));
  click(button("previousQuestion"));
  EXPECT_EQ(tickedOptions(), 13);
}

TEST_F(AnswerInputTest, ClicksInReviewStoreNothing) {
  openKm4();
  const std::int32_t single = firstOfType(1);
  const std::int32_t multiple = firstOfType(2);
  setAutoAdvance(false);
  goTo(single);
  click(radio(2));
  goTo(multiple);
  click(box(2));
  click(box(4));
  // Submitting moves the session to Reviewing, where the screen still answers clicks but the
  // session keeps its answers.
  click(button("submit"));
  ASSERT_EQ(session().state(), exam::State::Reviewing);

  goTo(single);
  // In review the radios stay visible while the letter buttons are hidden.
  ASSERT_TRUE(shown(radio(4)));
  EXPECT_FALSE(shown(letter(1)));
  click(radio(4));
  // The mark moves on screen; the stored answer stays.
  EXPECT_TRUE(radio(4)->isChecked());
  EXPECT_EQ(session().answer(single), 2);
  // Hidden buttons cannot be clicked, but their events change nothing either.
  letter(1)->click();
  judge(2)->click();
  EXPECT_EQ(session().answer(single), 2);
  EXPECT_EQ(session().currentQuestion(), single);
  goTo(multiple);
  // Ticking box 1 in review leaves the stored 24 untouched.
  click(box(1));
  EXPECT_EQ(session().answer(multiple), 24);
  goTo(single);
  EXPECT_EQ(tickedOptions(), 2);
}

}  // namespace
