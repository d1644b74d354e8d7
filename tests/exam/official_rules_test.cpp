// The rules a session is sat under: 交卷 asking first, the paper handed in at 0:00, and the box
// that says once per paper when the wrong answers given put the pass mark out of reach; and that
// the mock rules do none of it. A fake clock and a recording view, no window.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bank/ole_date.h"
#include "exam/session.h"
#include "fake_clock.h"
#include "paper_values.h"
#include "recording_view.h"

namespace {

using exam::ExamRules;
using exam::State;
using examtest::RecordingView;

// Requests for a paper are ignored, so papers reach the session only through paperDrawn or resume,
// called by the test itself.
class NoRequests final : public exam::PaperRequests {
 public:
  void requestPaper() override {}
};

// Every session opens at this clock time, so passSeconds alone decides how much time has gone.
constexpr double kStart = 46000.5;

class OfficialRulesTest : public testing::Test {
 protected:
  // A session under `rules` on `paper`, drawn and being answered, auto-advance off.
  void open(ExamRules rules, bank::Paper paper) {
    // The drawer is kept so that a later newPaper can draw the same paper again.
    drawer = std::make_unique<examtest::FixedDrawer>(std::move(paper));
    // Resetting the clock stops time passed in an earlier loop case from shifting the next
    // session's start.
    clock.time = kStart;
    session = std::make_unique<exam::Session>(requests, clock, view, exam::ExplanationPages{}, rules);
    session->start();
    session->paperDrawn(drawer->draw());
    // With auto-advance off, the current question stays where enter left it, so each test decides
    // when a question is left.
    session->setAutoAdvance(false);
  }
  exam::Session& s() { return *session; }
  bank::AnswerCode bankAnswer(std::int32_t number) {
    // Question numbers start at 1, while the paper's vector starts at 0.
    return s().paper().questions[static_cast<std::size_t>(number - 1)].answer;
  }
  // Enters code for question `number` through its controls, as the candidate would.
  void enter(std::int32_t number, bank::AnswerCode code) {
    if (s().currentQuestion() != number) s().goToCard(number);
    if (s().currentType() != bank::MultipleChoice) {
      s().chooseOption(code);
      return;
    }
    // A multiple-choice code lists its ticked boxes as digits, so 134 ticks boxes 1, 3 and 4. A
    // box is toggled only when its state differs, so entering works whatever was ticked before.
    for (std::int32_t k = 1; k <= 4; ++k) {
      const bool wanted = std::to_string(code).find(static_cast<char>('0' + k)) != std::string::npos;
      if (wanted != s().ticks().boxes[static_cast<std::size_t>(k - 1)]) s().toggleOption(k);
    }
  }
  void enterWrong(std::int32_t number) {
    // Going to the card first makes currentType that of question number before the wrong code is
    // chosen.
    s().goToCard(number);
    enter(number, examtest::wrongAnswer(s().currentType(), bankAnswer(number)));
  }
  void enterRight(std::int32_t number) { enter(number, bankAnswer(number)); }
  void passSeconds(std::int64_t seconds) { clock.time = bank::addSeconds(clock.time, seconds); }
  int resultBoxes() const {
    int count = 0;
    // A result box is any message containing 您的得分为, the phrase shared by the pass and the fail
    // texts.
    for (const auto& m : view.messages) count += m.text.find("您的得分为") != std::string::npos;
    return count;
  }
  std::vector<std::string> questionTexts() const {
    std::vector<std::string> texts;
    for (const auto& q : view.questions) texts.push_back(q.text);
    return texts;
  }

  examtest::FakeClock clock;
  RecordingView view;
  NoRequests requests;
  std::unique_ptr<examtest::FixedDrawer> drawer;
  std::unique_ptr<exam::Session> session;
};

TEST_F(OfficialRulesTest, ASessionIsSatUnderTheMockRulesUnlessToldOtherwise) {
  // A session built without rules runs under Mock.
  const exam::Session plain(requests, clock, view);
  EXPECT_EQ(plain.rules(), ExamRules::Mock);
}

struct HandInCase {
  const char* what;
  ExamRules rules;
  bool km4;
  std::int32_t answered;  // questions 1 .. answered get an answer
  bool proceeds;          // the candidate's choice in the box, when one is shown
  std::optional<std::string> asked;
  State after;
};

TEST_F(OfficialRulesTest, HandingInAsksFirstAndSaysWhatIsLeft) {
  // Mock hands in at once and asks nothing. Official always asks, naming the unanswered count when
  // there is one: km4 with 7 answered leaves 50 − 7 = 43. Only choosing 确定交卷 hands the paper in.
  const HandInCase cases[] = {
      {"mock, nothing answered", ExamRules::Mock, false, 0, false, std::nullopt, State::Reviewing},
      {"mock, km4 part answered", ExamRules::Mock, true, 7, false, std::nullopt, State::Reviewing},
      {"official km1, nothing answered, keeps on", ExamRules::Official, false, 0, false,
       "您还有100题未作答，确定交卷吗？", State::Answering},
      {"official km1, nothing answered, hands in", ExamRules::Official, false, 0, true,
       "您还有100题未作答，确定交卷吗？", State::Reviewing},
      {"official km1, one left", ExamRules::Official, false, 99, true, "您还有1题未作答，确定交卷吗？",
       State::Reviewing},
      {"official km1, all answered, keeps on", ExamRules::Official, false, 100, false, "确定交卷吗？",
       State::Answering},
      {"official km4, seven answered", ExamRules::Official, true, 7, true, "您还有43题未作答，确定交卷吗？",
       State::Reviewing},
      {"official km4, all answered", ExamRules::Official, true, 50, true, "确定交卷吗？", State::Reviewing},
  };
  for (const HandInCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh view, so recorded asks and messages do not carry over.
    view = RecordingView();
    open(c.rules, c.km4 ? examtest::km4Paper() : examtest::km1Paper());
    for (std::int32_t n = 1; n <= c.answered; ++n) enterRight(n);
    // The view answers each box from this list in order.
    view.answers = {c.proceeds};
    s().submit();
    ASSERT_EQ(view.questions.size(), c.asked ? 1U : 0U);
    if (c.asked) {
      EXPECT_EQ(view.questions[0].text, *c.asked);
      EXPECT_EQ(view.questions[0].caption, "信息：");
      EXPECT_EQ(view.questions[0].stay, "继续考试");
      EXPECT_EQ(view.questions[0].proceed, "确定交卷");
    }
    EXPECT_EQ(s().state(), c.after);
    // There is one result box exactly when the paper was handed in.
    EXPECT_EQ(resultBoxes(), c.after == State::Reviewing ? 1 : 0);
  }
}

TEST_F(OfficialRulesTest, KeepingOnLeavesThePaperAsItWasAndTheNextHandInAsksAgain) {
  open(ExamRules::Official, examtest::km1Paper());
  enterRight(1);
  s().goToCard(5);
  // From here on, only what submit shows is logged.
  view.log.clear();
  view.answers = {false, true};
  s().submit();
  EXPECT_EQ(view.log, std::vector<std::string>{"ask"}) << "nothing else is shown";
  EXPECT_EQ(s().currentQuestion(), 5);
  EXPECT_EQ(s().answer(1), bankAnswer(1));
  enterRight(2);
  s().submit();
  // The second ask counts question 2 as answered since the first ask, so the counts are 100 − 1,
  // then 100 − 2.
  EXPECT_EQ(questionTexts(), (std::vector<std::string>{"您还有99题未作答，确定交卷吗？", "您还有98题未作答，确定交卷吗？"}));
  EXPECT_EQ(s().state(), State::Reviewing);
}

struct TimeCase {
  const char* what;
  ExamRules rules;
  bool km4;
  std::int64_t after;  // seconds from the start
  const char* countdown;
  std::int64_t secondsLeft;
  State state;
};

TEST_F(OfficialRulesTest, TheClockHandsThePaperInAtZeroUnderTheOfficialRulesOnly) {
  // Under Mock the countdown runs below zero, and 65 seconds over shows -1:-5. Under Official the
  // paper is handed in at 0:00, and the countdown and secondsLeft hold at zero even when the first
  // tick arrives 65 seconds late.
  const TimeCase cases[] = {
      {"mock km1, a second before", ExamRules::Mock, false, 45 * 60 - 1, "0:1", 1, State::Answering},
      {"mock km1, on time", ExamRules::Mock, false, 45 * 60, "0:0", 0, State::Answering},
      {"mock km1, past time", ExamRules::Mock, false, 45 * 60 + 65, "-1:-5", -65, State::Answering},
      {"official km1, a second before", ExamRules::Official, false, 45 * 60 - 1, "0:1", 1, State::Answering},
      {"official km1, on time", ExamRules::Official, false, 45 * 60, "0:0", 0, State::Reviewing},
      {"official km1, ticks lost past time", ExamRules::Official, false, 45 * 60 + 65, "0:0", 0, State::Reviewing},
      {"official km4, a second before", ExamRules::Official, true, 30 * 60 - 1, "0:1", 1, State::Answering},
      {"official km4, on time", ExamRules::Official, true, 30 * 60, "0:0", 0, State::Reviewing},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.what);
    view = RecordingView();
    open(c.rules, c.km4 ? examtest::km4Paper() : examtest::km1Paper());
    // With one right answer, the score handed in is one question's points, below the pass mark for
    // either paper.
    enterRight(1);
    passSeconds(c.after);
    s().clockTicked();
    EXPECT_EQ(s().countdownText(), c.countdown);
    EXPECT_EQ(s().secondsLeft(), c.secondsLeft);
    EXPECT_EQ(s().state(), c.state);
    EXPECT_TRUE(view.questions.empty()) << "the time's end asks nothing";
    const int handedIn = c.state == State::Reviewing ? 1 : 0;
    ASSERT_EQ(resultBoxes(), handedIn);
    if (handedIn) {
      EXPECT_EQ(view.messages.back().text, "对不起,您末通过考试,您的得分为:" + std::to_string(s().pointsPerRightAnswer()) + "分");
      // Handing in switches the layout to reviewing and stops the clock.
      EXPECT_EQ(view.layout, State::Reviewing);
      EXPECT_FALSE(view.clockRunning);
      passSeconds(5);
      s().clockTicked();
      EXPECT_EQ(resultBoxes(), 1) << "a later tick hands in nothing more";
    }
  }
}

TEST_F(OfficialRulesTest, TimeThatRunsOutWhileTheHandInQuestionIsOpenHandsInAsItCloses) {
  // The tick that runs the time out while the ask is open must not hand in under it. The hand-in
  // comes once the box returns, whichever button was chosen.
  for (const bool proceeds : {false, true}) {
    SCOPED_TRACE(proceeds ? "确定交卷" : "继续考试");
    view = RecordingView();
    open(ExamRules::Official, examtest::km1Paper());
    view.answers = {proceeds};
    // Runs while the ask is open, before its answer is returned to submit.
    view.duringQuestion = [&] {
      passSeconds(45 * 60);
      s().clockTicked();
      EXPECT_EQ(s().state(), State::Answering) << "nothing is handed in under the open box";
      EXPECT_EQ(resultBoxes(), 0);
    };
    s().submit();
    EXPECT_EQ(s().state(), State::Reviewing);
    EXPECT_EQ(resultBoxes(), 1);
  }
}

TEST_F(OfficialRulesTest, TicksWhileTheResultBoxIsOpenHandInNothingMore) {
  open(ExamRules::Official, examtest::km1Paper());
  passSeconds(45 * 60);
  // Runs while the result message is open, so this tick would be a second hand-in if the session
  // allowed one.
  view.duringMessage = [&] {
    passSeconds(1);
    s().clockTicked();
  };
  s().clockTicked();
  EXPECT_EQ(resultBoxes(), 1);
  EXPECT_EQ(s().state(), State::Reviewing);
}

struct OutOfReachCase {
  const char* what;
  ExamRules rules;
  bool km4;
  std::int32_t wrong;  // questions 1 .. wrong answered wrong, in turn
  std::optional<std::int32_t> toldAfter;  // the wrong answer after which the box shows
};

TEST_F(OfficialRulesTest, TheCandidateIsToldOnceWhenThePassMarkIsOutOfReach) {
  // The box shows at the first wrong answer that puts 90 out of reach. The 11th wrong of 100
  // one-point questions leaves at most 89, and the 6th wrong of 50 two-point questions leaves at
  // most 88. It shows once per paper and never under Mock.
  const OutOfReachCase cases[] = {
      {"official km1, ten wrong", ExamRules::Official, false, 10, std::nullopt},
      {"official km1, eleven wrong", ExamRules::Official, false, 11, 11},
      {"official km1, thirty wrong", ExamRules::Official, false, 30, 11},
      {"official km4, five wrong", ExamRules::Official, true, 5, std::nullopt},
      {"official km4, six wrong", ExamRules::Official, true, 6, 6},
      {"official km4, every question wrong", ExamRules::Official, true, 50, 6},
      {"mock km1, thirty wrong", ExamRules::Mock, false, 30, std::nullopt},
      {"mock km4, every question wrong", ExamRules::Mock, true, 50, std::nullopt},
  };
  for (const OutOfReachCase& c : cases) {
    SCOPED_TRACE(c.what);
    view = RecordingView();
    open(c.rules, c.km4 ? examtest::km4Paper() : examtest::km1Paper());
    std::optional<std::int32_t> toldAfter;
    // Records the wrong count at the moment the box asks; it stays empty if no box shows.
    view.duringQuestion = [&] { toldAfter = s().wrongAnswersGiven(); };
    // The last question on show is left, so that a multiple choice among them counts too.
    for (std::int32_t n = 1; n <= c.wrong; ++n) enterWrong(n);
    // Picks a card other than the current one, so the move really leaves the last question
    // entered.
    s().goToCard(s().currentQuestion() == 1 ? 2 : 1);
    EXPECT_EQ(toldAfter, c.toldAfter);
    if (!c.toldAfter) {
      EXPECT_TRUE(view.questions.empty());
      continue;
    }
    ASSERT_EQ(view.questions.size(), 1U);
    EXPECT_EQ(view.questions[0].text, "您已答错" + std::to_string(*c.toldAfter) + "题，本次考试成绩不合格。");
    EXPECT_EQ(view.questions[0].caption, "信息：");
    EXPECT_EQ(view.questions[0].stay, "继续考试");
    EXPECT_EQ(view.questions[0].proceed, "交卷");
    EXPECT_EQ(s().state(), State::Answering) << "继续考试 goes on with the paper";
  }
}

TEST_F(OfficialRulesTest, TheBoxsHandInHandsThePaperInWithoutAskingAgain) {
  open(ExamRules::Official, examtest::km1Paper());
  // Answering the out-of-reach box with 交卷 hands the paper in straight away. The only question
  // shown is that box, and a result box follows.
  view.answers = {true};
  for (std::int32_t n = 1; n <= 11; ++n) enterWrong(n);
  EXPECT_EQ(questionTexts(), std::vector<std::string>{"您已答错11题，本次考试成绩不合格。"});
  EXPECT_EQ(s().state(), State::Reviewing);
  EXPECT_EQ(resultBoxes(), 1);
}

TEST_F(OfficialRulesTest, AChangedAnswerCountsAsTheCandidateLeavesIt) {
  open(ExamRules::Official, examtest::km1Paper());
  for (std::int32_t n = 1; n <= 10; ++n) enterWrong(n);
  // Putting question 4 right drops the count from 10 back to 9. Question 11 brings it to 10, so
  // the box waits for question 12.
  s().goToCard(4);
  enterRight(4);
  enterWrong(11);
  EXPECT_EQ(s().wrongAnswersGiven(), 10);
  EXPECT_TRUE(view.questions.empty()) << "question 4 was put right";
  enterWrong(12);
  EXPECT_EQ(questionTexts(), std::vector<std::string>{"您已答错11题，本次考试成绩不合格。"});
}

TEST_F(OfficialRulesTest, AMultipleChoiceCountsOnceTheCandidateLeavesIt) {
  open(ExamRules::Official, examtest::km4Paper());
  for (std::int32_t n = 1; n <= 5; ++n) enterWrong(n);
  const std::int32_t multiple = examtest::firstOfType(s().paper(), bank::MultipleChoice);
  // Judgements and single choices come first on this paper, so the first multiple choice lies past
  // the five wrong answers.
  ASSERT_GT(multiple, 5);
  s().goToCard(multiple);
  // One box of a right answer of two or more: wrong as it stands, but not yet left.
  s().toggleOption(std::to_string(bankAnswer(multiple)).front() - '0');
  ASSERT_NE(s().answer(multiple), bankAnswer(multiple));
  EXPECT_TRUE(view.questions.empty());
  EXPECT_EQ(s().wrongAnswersGiven(), 5);
  // Leaving the question makes the partial tick count as the sixth wrong answer, which shows the
  // box.
  s().next();
  EXPECT_EQ(questionTexts(), std::vector<std::string>{"您已答错6题，本次考试成绩不合格。"});
}

TEST_F(OfficialRulesTest, EveryNewPaperCanBeToldOnceAgain) {
  open(ExamRules::Official, examtest::km1Paper());
  for (std::int32_t n = 1; n <= 11; ++n) enterWrong(n);
  view.answers = {true};
  s().submit();
  ASSERT_EQ(s().state(), State::Reviewing);
  s().newPaper();
  s().paperDrawn(drawer->draw());
  s().setAutoAdvance(false);
  for (std::int32_t n = 1; n <= 12; ++n) enterWrong(n);
  // newPaper and a fresh draw let the box show again. The list is the box, then the ask from
  // submit with 11 answered (100 − 11 = 89), then the box on the second paper.
  EXPECT_EQ(questionTexts(), (std::vector<std::string>{"您已答错11题，本次考试成绩不合格。", "您还有89题未作答，确定交卷吗？",
                                                       "您已答错11题，本次考试成绩不合格。"}));
}

TEST_F(OfficialRulesTest, AResumedPaperThatCouldNotPassIsNotToldAgain) {
  // With 10 wrong before resuming, the 11th wrong still shows the box. With 11 already wrong, the
  // limit was passed before the resume, and a 12th wrong shows nothing.
  for (const std::int32_t wrongBefore : {10, 11}) {
    SCOPED_TRACE(wrongBefore);
    view = RecordingView();
    open(ExamRules::Official, examtest::km1Paper());
    exam::Resumption resumption;
    for (std::int32_t n = 1; n <= wrongBefore; ++n) {
      const bank::Question& q = s().paper().questions[static_cast<std::size_t>(n - 1)];
      resumption.answers.push_back(examtest::wrongAnswer(q.type, q.answer));
    }
    // The session resumes at the first question left unanswered, with ten minutes to go.
    resumption.current = wrongBefore + 1;
    resumption.secondsLeft = 600;
    // The same paper goes back in, carrying the earlier wrong answers as the candidate's own.
    s().resume(bank::DrawResult{s().paper(), {}}, resumption);
    enterWrong(wrongBefore + 1);
    EXPECT_EQ(view.questions.size(), wrongBefore == 10 ? 1U : 0U);
  }
}

TEST_F(OfficialRulesTest, AResumedPaperWhoseTimeHadRunOutIsHandedInAtTheNextTick) {
  open(ExamRules::Official, examtest::km1Paper());
  // secondsLeft -30 means the time ran out before resuming. The countdown shows 0:0, but nothing
  // is handed in until the next tick.
  s().resume(bank::DrawResult{s().paper(), {}}, exam::Resumption{{1}, {}, 1, -30});
  EXPECT_EQ(s().countdownText(), "0:0");
  EXPECT_EQ(s().state(), State::Answering);
  s().clockTicked();
  EXPECT_EQ(s().state(), State::Reviewing);
  EXPECT_EQ(resultBoxes(), 1);
}

}  // namespace
