// Answer input: option radios, check boxes, letter and judgement buttons, and the advance to
// the next question after a single answer.

#include <gtest/gtest.h>

#include "exam_session_fixture.h"

namespace {

using ui::CardLook;
using uitest::ExamSessionTest;
using uitest::hasLook;
using uitest::Input;

class AnswerInputTest : public ExamSessionTest {
 protected:
  void openKm1() {
    build("km1", km1Varied());
    open();
  }
  void openKm4() {
    build("km4", km4Varied());
    open();
  }
  // The first question of the type that has a question after it.
  std::int32_t firstNumberOfType(std::int32_t type) { return firstOfType(type) + 1; }
  void expectNoOptionTicked() {
    for (std::int32_t k = 1; k <= 4; ++k) {
      EXPECT_FALSE(checked(radio(k))) << "radio " << k;
      EXPECT_FALSE(checked(box(k))) << "box " << k;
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
  const Case cases[] = {
      {"single choice, radio 3", 1, Input::Radios, 3, 3},
      {"single choice, letter D", 1, Input::Buttons, 4, 4},
      {"judgement, radio 2", 0, Input::Radios, 2, 2},
      {"judgement, 正确", 0, Input::Buttons, 1, 1},
      {"judgement, 错误", 0, Input::Buttons, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int32_t n = firstNumberOfType(c.type);
    ASSERT_LT(n, recordCount());
    // Question n + 1 had an answer before: advancing onto it does not put it back.
    goTo(n + 1);
    setAutoAdvance(false);
    click(radio(1));
    setAutoAdvance(true);
    exam().answers[n] = 0;
    goTo(n);
    EXPECT_EQ(exam().currentType, c.type);
    enter(c.option, c.input);
    EXPECT_EQ(exam().answers[n], c.stored);
    EXPECT_EQ(exam().currentQuestion, n + 1);
    EXPECT_EQ(questionText(), titleOf(n + 1));
    EXPECT_TRUE(hasLook(form(), card(n), CardLook::Answered));
    EXPECT_TRUE(oneCurrentCard());
    expectNoOptionTicked();
    EXPECT_EQ(exam().answers[n + 1], 1);
    // Leaving it without a click keeps its earlier answer.
    click("下一题");
    EXPECT_TRUE(hasLook(form(), card(n + 1), CardLook::Answered));
    exam().answers[n + 1] = 0;
  }
}

TEST_F(AnswerInputTest, WithoutAutoAdvanceOrOnTheLastQuestionTheQuestionStaysOnShow) {
  openKm1();
  struct Case {
    bool autoAdvance;
    bool last;
  };
  for (const Case c : {Case{false, false}, Case{true, true}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << "auto " << c.autoAdvance << ", last " << c.last);
    const std::int32_t n = c.last ? recordCount() : firstNumberOfType(1);
    setAutoAdvance(c.autoAdvance);
    goTo(n);
    const std::int32_t type = exam().currentType;
    click(radio(2));
    EXPECT_EQ(exam().answers[n], 2);
    EXPECT_EQ(exam().currentQuestion, n);
    EXPECT_EQ(questionText(), titleOf(n));
    EXPECT_TRUE(checked(radio(2)));
    EXPECT_TRUE(oneCurrentCard());
    if (type == 1) {
      click(letter(3));
    } else {
      click(judge(1));
    }
    const std::int32_t expected = type == 1 ? 3 : 1;
    EXPECT_EQ(exam().answers[n], expected);
    EXPECT_EQ(exam().currentQuestion, n);
    EXPECT_EQ(tickedOptions(), expected);
  }
}

TEST_F(AnswerInputTest, JudgementButtonsSetTheFirstTwoRadiosAndStoreOneOrTwo) {
  openKm1();
  setAutoAdvance(false);
  const std::int32_t n = firstNumberOfType(0);
  goTo(n);
  ASSERT_TRUE(shown(judge(1)));
  ASSERT_TRUE(shown(judge(2)));
  click(judge(2));
  EXPECT_EQ(exam().answers[n], 2);
  EXPECT_FALSE(checked(radio(1)));
  EXPECT_TRUE(checked(radio(2)));
  click(judge(1));
  EXPECT_EQ(exam().answers[n], 1);
  EXPECT_TRUE(checked(radio(1)));
  EXPECT_FALSE(checked(radio(2)));
  click(radio(2));
  click(judge(2));
  EXPECT_EQ(exam().answers[n], 2);
  EXPECT_EQ(tickedOptions(), 2);
}

TEST_F(AnswerInputTest, LetterButtonsOnASingleChoiceMoveTheRadio) {
  openKm1();
  setAutoAdvance(false);
  const std::int32_t n = firstNumberOfType(1);
  goTo(n);
  for (const std::int32_t k : {3, 1, 4, 4, 2}) {
    click(letter(k));
    EXPECT_EQ(exam().answers[n], k);
    EXPECT_EQ(tickedOptions(), k);
  }
}

TEST_F(AnswerInputTest, MultipleChoiceByBoxesAndLettersInAnyMixStoresAscendingDigits) {
  openKm4();
  const std::int32_t n = firstNumberOfType(2);
  ASSERT_GT(n, 0);
  struct Step {
    bool byLetter;
    std::int32_t option;
    std::int32_t stored;
  };
  const std::vector<std::vector<Step>> sequences = {
      {{false, 1, 1}, {false, 3, 13}, {false, 1, 3}, {false, 3, 0}},
      {{true, 1, 1}, {true, 3, 13}, {true, 3, 1}, {true, 1, 0}},
      {{true, 3, 3}, {false, 1, 13}, {true, 1, 3}, {false, 3, 0}},
      {{false, 4, 4}, {true, 2, 24}, {false, 1, 124}, {true, 3, 1234}, {false, 2, 134}},
      {{true, 2, 2}, {true, 2, 0}},
  };
  for (const auto& steps : sequences) {
    goTo(n);
    exam().answers[n] = 0;
    goTo(n);
    for (const Step& s : steps) {
      click(s.byLetter ? letter(s.option) : box(s.option));
      EXPECT_EQ(exam().answers[n], s.stored) << (s.byLetter ? "letter " : "box ") << s.option;
      EXPECT_EQ(tickedOptions(), s.stored);
      // A multiple choice never advances by itself.
      EXPECT_EQ(exam().currentQuestion, n);
    }
  }
  // Unticked again, the question counts as unanswered when it is left.
  click("下一题");
  EXPECT_TRUE(hasLook(form(), card(n), CardLook::Unanswered));
  click("上一题");
  click(box(1));
  click(letter(3));
  EXPECT_EQ(exam().answers[n], 13);
  click("下一题");
  EXPECT_TRUE(hasLook(form(), card(n), CardLook::Answered));
  click("上一题");
  EXPECT_EQ(tickedOptions(), 13);
}

TEST_F(AnswerInputTest, ClicksInReviewStoreNothing) {
  openKm4();
  const std::int32_t single = firstNumberOfType(1);
  const std::int32_t multiple = firstNumberOfType(2);
  setAutoAdvance(false);
  goTo(single);
  click(radio(2));
  goTo(multiple);
  click(box(2));
  click(box(4));
  click("交卷");
  ASSERT_EQ(exam().examState, exam::Reviewing);

  goTo(single);
  ASSERT_TRUE(shown(radio(4)));
  EXPECT_FALSE(shown(letter(1)));
  click(radio(4));
  // The mark moves on screen; the stored answer stays.
  EXPECT_TRUE(checked(radio(4)));
  EXPECT_EQ(exam().answers[single], 2);
  // Hidden buttons cannot be clicked, but their events change nothing either.
  form().raise(letter(1), ui::Event::Clicked);
  form().raise(judge(2), ui::Event::Clicked);
  EXPECT_EQ(exam().answers[single], 2);
  EXPECT_EQ(exam().currentQuestion, single);
  goTo(multiple);
  click(box(1));
  EXPECT_EQ(exam().answers[multiple], 24);
  goTo(single);
  EXPECT_EQ(tickedOptions(), 2);
}

using AnswerInputDeathTest = AnswerInputTest;

TEST_F(AnswerInputDeathTest, AnEventFromAControlOfAnotherKindIsFatal) {
  openKm4();
  struct Case {
    const char* target;
    const char* source;
  };
  // Each handler is reached through its template with a source of another kind.
  const Case cases[] = {
      {"单选框1", "选择框1"},
      {"选择框1", "单选框1"},
      {"按钮ABCD", "超级按钮1"},
      {"按钮正确", "问题标签"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EXIT(form().deliver(named(c.target), ui::Event::Clicked, named(c.source)),
                testing::ExitedWithCode(255), "(^|\n)运行时出错!");
  }
}

}  // namespace
