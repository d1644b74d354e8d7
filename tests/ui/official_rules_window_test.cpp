// The window under the official rules and under the mock ones, by clicks and ticks: its caption,
// the boxes the session asks for, and the paper handed in when the clock reaches 0:00.

#include <gtest/gtest.h>

#include "bank/ole_date.h"
#include "exam_window_fixture.h"

namespace {

using exam::ExamRules;
using uitest::ExamWindowTest;
using uitest::Input;

// Fixture for the exam window under a chosen set of rules, official or mock, driven by clicks and
// clock ticks.
class OfficialRulesWindowTest : public ExamWindowTest {
 protected:
  // Replaces the desktop and resets the clock before open, so a case inside a loop counts only its
  // own boxes and questions and measures its time from kDrawn.
  void openUnder(ExamRules chosen, bank::Paper paper) {
    desktop = uitest::RecordingDesktop();
    clock.time = kDrawn;
    rules = chosen;
    open(std::move(paper));
  }
  // The phase is told by which button is visible: a window showing both submit and new paper, or
  // neither, is neither reviewing nor answering.
  bool reviewing() { return shown(button("newPaper")) && !shown(button("submit")); }
  bool answering() { return shown(button("submit")) && !shown(button("newPaper")); }

  // The clock reading at the moment of drawing; the timer cases add seconds to it.
  static constexpr double kDrawn = 46000.5;
};

// The official rules add （正式考试规则） to the caption; the subject follows 模拟考试 only once a paper is
// open.
TEST_F(OfficialRulesWindowTest, TheCaptionSaysWhichRulesAreInForce) {
  struct Case {
    ExamRules rules;
    bool km4;
    const char* title;
  };
  const Case cases[] = {
      {ExamRules::Mock, false, "模拟考试 km1"},
      {ExamRules::Mock, true, "模拟考试 km4"},
      {ExamRules::Official, false, "模拟考试 km1（正式考试规则）"},
      {ExamRules::Official, true, "模拟考试 km4（正式考试规则）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    openUnder(c.rules, c.km4 ? examtest::km4Paper() : examtest::km1Paper());
    EXPECT_EQ(window->windowTitle().toStdString(), c.title);
    // The caption before any paper is drawn says it too.
    const ui::ExamWindow unopened(desktop, *drawer, clock, folder(), uitest::kExplainBase, c.rules);
    EXPECT_EQ(unopened.windowTitle().toStdString(),
              c.rules == ExamRules::Official ? "考试（正式考试规则）" : "考试");
  }
}

// One answer given, so 99 of the 100 questions still count as unanswered in the question asked.
TEST_F(OfficialRulesWindowTest, SubmitAsksUnderTheOfficialRulesAndKeepingOnChangesNothing) {
  openUnder(ExamRules::Official, examtest::km1Paper());
  setAutoAdvance(false);
  enter(question(1).answer, Input::Buttons);
  goTo(9);
  // Answering with stay must leave everything as it was: still answering, clock running, no result
  // box, question 9 current.
  desktop.proceeds = false;
  click(button("submit"));
  ASSERT_EQ(desktop.questions.size(), 1U);
  EXPECT_EQ(desktop.questions[0].text, "您还有99题未作答，确定交卷吗？");
  EXPECT_EQ(desktop.questions[0].stay, "继续考试");
  EXPECT_EQ(desktop.questions[0].proceed, "确定交卷");
  EXPECT_TRUE(answering());
  EXPECT_TRUE(desktop.boxes.empty());
  EXPECT_TRUE(examClock()->isActive());
  EXPECT_EQ(session().currentQuestion(), 9);
  EXPECT_TRUE(hasLook(9, exam::CardLook::Current));

  // The second submit asks again, which is why two questions are recorded; only the one answer
  // entered scores, giving 1 point.
  desktop.proceeds = true;
  click(button("submit"));
  EXPECT_EQ(desktop.questions.size(), 2U);
  EXPECT_TRUE(reviewing());
  ASSERT_EQ(desktop.boxes.size(), 1U);
  EXPECT_EQ(desktop.boxes[0].text, "对不起,您末通过考试,您的得分为:1分");
  EXPECT_EQ(text(label("score")), "本次得分:1分");
}

// Under the mock rules submit asks nothing and goes straight to the result box.
TEST_F(OfficialRulesWindowTest, SubmitUnderTheMockRulesHandsInAtOnce) {
  openUnder(ExamRules::Mock, examtest::km1Paper());
  click(button("submit"));
  EXPECT_TRUE(desktop.questions.empty());
  EXPECT_TRUE(reviewing());
  EXPECT_EQ(desktop.boxes.size(), 1U);
}

TEST_F(OfficialRulesWindowTest, TheClockHandsThePaperInAtZeroOnlyUnderTheOfficialRules) {
  struct Case {
    ExamRules rules;
    bool km4;
    std::int64_t after;
    const char* label;
    bool handedIn;
  };
  // km4 runs 30 minutes and km1 45: one second short shows 0:1 and keeps going, and at or past the
  // limit the official rules show 0:0 and hand in. The mock rules count on below zero, 0:-3,
  // without handing in.
  const Case cases[] = {
      {ExamRules::Official, true, 30 * 60 - 1, "0:1", false},
      {ExamRules::Official, true, 30 * 60, "0:0", true},
      {ExamRules::Official, false, 45 * 60 + 3, "0:0", true},
      {ExamRules::Mock, true, 30 * 60 + 3, "0:-3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    openUnder(c.rules, c.km4 ? examtest::km4Paper() : examtest::km1Paper());
    // Moving the clock alone changes nothing on screen; the tick makes the window read it.
    clock.time = bank::addSeconds(kDrawn, c.after);
    tick();
    EXPECT_EQ(text(label("time")), c.label);
    EXPECT_EQ(reviewing(), c.handedIn);
    EXPECT_EQ(examClock()->isActive(), !c.handedIn);
    EXPECT_EQ(desktop.boxes.size(), c.handedIn ? 1U : 0U);
    EXPECT_TRUE(desktop.questions.empty());
  }
}

// Under the official rules the eleventh wrong km1 answer raises one question; keeping on means a
// later submit asks only 确定交卷吗？ and does not repeat the warning. The mock rules never ask.
TEST_F(OfficialRulesWindowTest, ElevenWrongKm1AnswersShowTheBoxOnce) {
  for (const ExamRules chosen : {ExamRules::Official, ExamRules::Mock}) {
    SCOPED_TRACE(chosen == ExamRules::Official ? "official" : "mock");
    openUnder(chosen, examtest::km1Paper());
    desktop.proceeds = false;
    sitExam([](std::int32_t n) { return n > 20; }, Input::Radios);
    if (chosen == ExamRules::Mock) {
      EXPECT_TRUE(desktop.questions.empty());
      continue;
    }
    ASSERT_EQ(desktop.questions.size(), 1U);
    EXPECT_EQ(desktop.questions[0].text, "您已答错11题，本次考试成绩不合格。");
    EXPECT_EQ(desktop.questions[0].stay, "继续考试");
    EXPECT_EQ(desktop.questions[0].proceed, "交卷");
    EXPECT_TRUE(answering());
    click(button("submit"));
    ASSERT_EQ(desktop.questions.size(), 2U);
    EXPECT_EQ(desktop.questions[1].text, "确定交卷吗？");
  }
}

// Closing the window under the official rules with an answer given asks first, 继续考试 the
// default, and the boxes of the official rules open over the exam window; the mock rules and a
// paper with nothing answered close without a word, and the mock rules' result box keeps its
// design, owned by no window.
TEST_F(OfficialRulesWindowTest, ClosingAPaperWithAnswersUnderTheOfficialRulesAsksFirst) {
  struct Case {
    const char* name;
    ExamRules rules;
    bool answered;
    bool proceeds;
    bool asked;
    bool closes;
  };
  const Case cases[] = {
      {"official, answered, keeps on", ExamRules::Official, true, false, true, false},
      {"official, answered, gives up", ExamRules::Official, true, true, true, true},
      {"official, nothing answered", ExamRules::Official, false, false, false, true},
      {"mock, answered", ExamRules::Mock, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openUnder(c.rules, examtest::km1Paper());
    // The closed signal is tracked separately, so a close that is refused is seen to emit nothing.
    bool closed = false;
    QObject::connect(window.get(), &ui::ExamWindow::closed, [&] { closed = true; });
    setAutoAdvance(false);
    if (c.answered) enter(question(1).answer, Input::Buttons);
    desktop.proceeds = c.proceeds;
    // close() returns whether the window really closed, and that must agree with the signal and
    // with its visibility.
    EXPECT_EQ(window->close(), c.closes);
    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(window->isVisible(), !c.closes);
    ASSERT_EQ(desktop.questions.size(), c.asked ? 1U : 0U);
    if (!c.asked) continue;
    EXPECT_EQ(desktop.questions[0].text, "确定放弃本次考试吗？");
    EXPECT_EQ(desktop.questions[0].stay, "继续考试");
    // The question is asked over the exam window, not as a box without an owner.
    EXPECT_EQ(desktop.questions[0].over, window.get());
    EXPECT_TRUE(answering());
  }
}

// Under the official rules the result box and every question open over the exam window; under the
// mock rules they have no owner, recorded as nullptr.
TEST_F(OfficialRulesWindowTest, TheOfficialRulesBoxesOpenOverTheExamWindow) {
  for (const ExamRules r : {ExamRules::Official, ExamRules::Mock}) {
    openUnder(r, examtest::km1Paper());
    desktop.proceeds = true;
    click(button("submit"));
    ASSERT_TRUE(reviewing());
    ASSERT_EQ(desktop.boxes.size(), 1U);
    QWidget* expected = r == ExamRules::Official ? window.get() : nullptr;
    EXPECT_EQ(desktop.boxes[0].over, expected);
    for (const auto& q : desktop.questions) EXPECT_EQ(q.over, expected);
  }
}

}  // namespace
