// Whole exams: sitting a paper by clicks, submission with its result box and score, review on
// the green and red card with its verdicts, correct answers and explanation pages, and a new
// paper after review.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "bank/ole_date.h"
#include "exam_window_fixture.h"
#include "exam/review_rules.h"
#include "ui/qt_desktop.h"

namespace {

using exam::CardLook;
using uitest::ExamWindowTest;
using uitest::Input;

constexpr const char* kPass = "恭喜您考试过关,您的得分为:";
constexpr const char* kFail = "对不起,您末通过考试,您的得分为:";

class SubmissionTest : public ExamWindowTest {
 protected:
  std::vector<QWidget*> reviewControls() {
    return {label("score"), button("newPaper"), label("verdict"), label("correctLabel"),
            label("correctAnswer")};
  }
  std::vector<QWidget*> answeringControls() {
    return {button("submit"), autoAdvance(), label("jumpLabel"), jumpBox(),
            label("jumpUnit")};
  }
  void expectReviewLayout() {
    for (QWidget* w : reviewControls()) EXPECT_TRUE(shown(w)) << w;
    for (QWidget* w : answeringControls()) EXPECT_FALSE(shown(w)) << w;
  }
  void expectAnsweringLayout() {
    for (QWidget* w : reviewControls()) EXPECT_FALSE(shown(w)) << w;
    EXPECT_FALSE(shown(explainButton()));
    for (QWidget* w : answeringControls()) EXPECT_TRUE(shown(w)) << w;
  }
  // Every card but the current one is green when its stored answer is the bank's, else red.
  void expectCardColouredByAnswers() {
    for (std::int32_t n = 1; n <= paperSize(); ++n) {
      if (n == session().currentQuestion()) continue;
      // An unanswered question is never right, whatever the bank's answer.
      const bool right = session().answer(n) != 0 && session().answer(n) == question(n).answer;
      EXPECT_TRUE(hasLook(n, right ? CardLook::Right : CardLook::Wrong)) << n;
    }
  }
  // Submission opens review on question 1 with its options cleared and its panel filled.
  void expectReviewOpensOnQuestionOne() {
    EXPECT_EQ(session().state(), exam::State::Reviewing);
    EXPECT_EQ(session().currentQuestion(), 1);
    EXPECT_EQ(questionText(), titleOf(1));
    EXPECT_TRUE(oneCurrentCard());
    EXPECT_EQ(tickedOptions(), 0);
    for (std::int32_t k = 1; k <= 4; ++k) EXPECT_FALSE(shown(letter(k)));
    for (std::int32_t k = 1; k <= 2; ++k) EXPECT_FALSE(shown(judge(k)));
    const std::int32_t stored = session().answer(1);
    const bool right = stored == question(1).answer;
    EXPECT_EQ(text(label("verdict")),
              stored == 0 ? "您没有作答" : right ? "恭喜您，答对了" : "遗憾，您答错了");
  }
};

TEST_F(SubmissionTest, ScoresAroundThePassMarkAreAnnouncedAndReviewed) {
  struct Case {
    const char* ksmode;
    int right;
    Input input;
    bool autoAdvance;
    const char* prefix;
    int score;
  };
  const Case cases[] = {
      {"km1", 90, Input::Radios, true, kPass, 90},
      {"km1", 89, Input::Buttons, false, kFail, 89},
      {"km4", 45, Input::Buttons, true, kPass, 90},
      {"km4", 44, Input::Radios, false, kFail, 88},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ksmode << " with " << c.right << " right");
    desktop.boxes.clear();
    open(std::string(c.ksmode) == "km1" ? examtest::km1Paper() : examtest::km4Paper());
    setAutoAdvance(c.autoAdvance);
    const std::int32_t count = paperSize();
    // The wrong answers are spread evenly over the paper, the last question among them.
    const int wrong = count - c.right;
    const int stored = sitExam(
        [&](std::int32_t n) { return n * wrong / count == (n - 1) * wrong / count; }, c.input);
    ASSERT_EQ(stored, c.right);
    EXPECT_EQ(session().state(), exam::State::Answering);
    click(button("submit"));

    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, std::string(c.prefix) + std::to_string(c.score) + "分");
    EXPECT_EQ(desktop.boxes[0].caption, "信息：");
    EXPECT_EQ(text(label("score")), "本次得分:" + std::to_string(c.score) + "分");
    expectReviewLayout();
    expectReviewOpensOnQuestionOne();
    expectCardColouredByAnswers();
    EXPECT_FALSE(examClock()->isActive());
  }
}

TEST_F(SubmissionTest, APaperWithoutAnswersScoresNothingAndIsAllRed) {
  open(examtest::km4Paper());
  click(button("submit"));
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, std::string(kFail) + "0分");
  EXPECT_EQ(text(label("score")), "本次得分:0分");
  EXPECT_TRUE(hasLook(1, CardLook::Current));
  for (std::int32_t n = 2; n <= 50; ++n) EXPECT_TRUE(hasLook(n, CardLook::Wrong));
  EXPECT_EQ(text(label("verdict")), "您没有作答");
  EXPECT_EQ(textColour(label("verdict")), ui::kRed);
  // Leaving question 1 gives it the red look too.
  click(button("nextQuestion"));
  EXPECT_TRUE(hasLook(1, CardLook::Wrong));
  EXPECT_TRUE(oneCurrentCard());
}

TEST_F(SubmissionTest, AHandedInPaperReopensInAWindowAsSubmissionLeftIt) {
  const struct {
    const char* what;
    bank::Paper paper;
    int everyNthWrong;
  } cases[] = {
      {"km4 passed", examtest::km4Paper(), 12},
      {"km1 failed", examtest::km1Paper(), 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    desktop.boxes.clear();
    open(c.paper);
    sitExam([&](std::int32_t n) { return n % c.everyNthWrong != 0; }, Input::Radios);
    click(button("submit"));
    const std::string score = text(label("score"));
    std::vector<bank::AnswerCode> given;
    std::vector<CardLook> looks;
    for (std::int32_t n = 1; n <= paperSize(); ++n) {
      given.push_back(session().answer(n));
      looks.push_back(session().cardLook(n));
    }
    const bank::Paper sat = session().paper();

    desktop.boxes.clear();
    window = std::make_unique<ui::ExamWindow>(desktop, *drawer, clock, folder(), uitest::kExplainBase);
    window->openReview(bank::DrawResult{sat, {}}, given);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(desktop.boxes.empty()) << "no result box";
    EXPECT_EQ(text(label("score")), score);
    expectReviewLayout();
    expectReviewOpensOnQuestionOne();
    EXPECT_FALSE(examClock()->isActive());
    for (std::int32_t n = 2; n <= paperSize(); ++n)
      EXPECT_TRUE(hasLook(n, looks[static_cast<std::size_t>(n - 1)])) << n;
    // Moving on shows the answer given and its verdict, as in any review.
    click(button("nextQuestion"));
    EXPECT_EQ(session().answer(2), given[1]);
    EXPECT_EQ(text(label("verdict")), given[1] == question(2).answer ? "恭喜您，答对了" : "遗憾，您答错了");
  }
}

// A desktop whose box looks at the window while it is open, as a candidate would.
class WatchingDesktop final : public ui::Desktop {
 public:
  std::function<void()> whileOpen;
  int boxes = 0;
  void messageBox(const std::string&, const std::string&, QWidget* = nullptr) override {
    ++boxes;
    if (whileOpen) whileOpen();
  }
  void selectableMessageBox(const std::string& text, const std::string& caption) override {
    messageBox(text, caption);
  }
  void noticeBox(const std::string& text, const std::string& caption) override { messageBox(text, caption); }
  // Keeps the paper, as Escape would.
  bool askToProceed(const std::string&, const std::string&, const std::string&, const std::string&, QWidget* = nullptr) override {
    ++boxes;
    if (whileOpen) whileOpen();
    return false;
  }
  bool openAddress(const std::string&) override { return true; }
};

TEST_F(SubmissionTest, NothingChangesUntilTheResultBoxIsClosed) {
  WatchingDesktop watching;
  open(watching, {{examtest::km1Paper(), {}}});
  goTo(7);
  watching.whileOpen = [&] {
    EXPECT_EQ(session().state(), exam::State::Answering);
    EXPECT_TRUE(examClock()->isActive());
    EXPECT_TRUE(shown(button("submit")));
    EXPECT_FALSE(shown(button("newPaper")));
    EXPECT_FALSE(shown(label("score")));
    EXPECT_EQ(session().currentQuestion(), 7);
    EXPECT_TRUE(hasLook(7, CardLook::Current));
    // The score label is written before the box, while still hidden.
    EXPECT_EQ(text(label("score")), "本次得分:0分");
  };
  click(button("submit"));
  EXPECT_EQ(watching.boxes, 1);
  EXPECT_EQ(session().state(), exam::State::Reviewing);
  EXPECT_FALSE(examClock()->isActive());
}

// The program's own box: no owner, modal to the whole program, one OK button, no icon.
TEST_F(SubmissionTest, TheResultBoxIsAnOkBoxModalToTheProgram) {
  ui::QtDesktop qtDesktop;
  open(qtDesktop, {{examtest::km1Paper(), {}}});
  int seen = 0;
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    ++seen;
    EXPECT_EQ(box->windowTitle().toStdString(), "信息：");
    EXPECT_EQ(box->text().toStdString(), std::string(kFail) + "0分");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(box->parentWidget(), nullptr);
    const auto buttons = box->buttons();
    EXPECT_EQ(buttons.size(), 1);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(session().state(), exam::State::Answering);
    EXPECT_TRUE(examClock()->isActive());
    if (!buttons.isEmpty()) buttons.front()->click();
    box->done(QMessageBox::Ok);
  });
  answerer.start(20);
  // Should the box outlive the answerer, it is closed all the same so that the test cannot hang.
  QTimer failsafe;
  failsafe.setSingleShot(true);
  QObject::connect(&failsafe, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  failsafe.start(10000);
  click(button("submit"));
  answerer.stop();
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(session().state(), exam::State::Reviewing);
}

TEST_F(SubmissionTest, ReviewShowsVerdictsCorrectAnswersAndOpensExplanationPages) {
  auto paper = examtest::km4Paper();
  for (auto& q : paper.questions) q.explainId = q.id % 5 == 0 ? 0 : 9000 + q.id;
  paper.settings.explainDate = 45992;  // 1 December 2025
  clock.time = 46000.5;
  open(paper);
  setAutoAdvance(false);
  // Right, wrong and no answer, for a question of each type.
  std::vector<std::int32_t> numbers;
  for (const std::int32_t type : {0, 1, 2}) numbers.push_back(firstOfType(type));
  for (const std::int32_t n : numbers) {
    goTo(n);
    enter(question(n).answer, Input::Buttons);
    goTo(n + 1);
    enter(examtest::wrongAnswer(session().currentType(), question(n + 1).answer), Input::Radios);
  }
  click(button("submit"));
  for (const std::int32_t n : numbers) {
    for (const std::int32_t m : {n, n + 1, n + 2}) {
      SCOPED_TRACE(m);
      goTo(m);
      const std::int32_t answer = question(m).answer;
      const std::int32_t type = question(m).type;
      const std::int32_t stored = session().answer(m);
      EXPECT_EQ(tickedOptions(), stored);
      if (m == n) {
        EXPECT_EQ(text(label("verdict")), "恭喜您，答对了");
        EXPECT_EQ(textColour(label("verdict")), ui::kBlue);
      } else if (m == n + 1) {
        EXPECT_EQ(text(label("verdict")), "遗憾，您答错了");
        EXPECT_EQ(textColour(label("verdict")), ui::kRed);
      } else {
        EXPECT_EQ(stored, 0);
        EXPECT_EQ(text(label("verdict")), "您没有作答");
      }
      const std::string correct = type == 0 ? (answer == 1 ? "对" : "错")
                                            : exam::answerLetters(answer);
      EXPECT_EQ(text(label("correctAnswer")), correct);
      const std::int32_t explainId = question(m).explainId;
      EXPECT_EQ(shown(explainButton()), explainId != 0);
      if (explainId != 0) {
        desktop.addresses.clear();
        click(explainButton());
        ASSERT_EQ(desktop.addresses.size(), 1u);
        EXPECT_EQ(desktop.addresses[0],
                  std::string(uitest::kExplainBase) + "/tiku/" + std::to_string(explainId) +
                      ".html");
      }
    }
  }
  // The card: right green, wrong and unanswered red, whichever card was left last.
  goTo(1);
  expectCardColouredByAnswers();
  EXPECT_TRUE(oneCurrentCard());
}

TEST_F(SubmissionTest, ReviewOpensOnQuestionOneClearedUntilTheCandidateComesBack) {
  open(examtest::km1Paper());
  setAutoAdvance(false);
  const std::int32_t answer = question(1).answer;
  click(radio(answer));
  goTo(30);
  click(button("submit"));
  expectReviewOpensOnQuestionOne();
  EXPECT_EQ(text(label("verdict")), "恭喜您，答对了");
  click(button("nextQuestion"));
  click(button("previousQuestion"));
  EXPECT_EQ(tickedOptions(), answer);
  EXPECT_TRUE(hasLook(2, CardLook::Wrong));
  EXPECT_TRUE(oneCurrentCard());
}

TEST_F(SubmissionTest, ANewPaperAfterReviewClearsEverythingAndAnswersAgain) {
  auto second = examtest::km4Paper();
  second.questions[0].title = "第二套的第一题";
  clock.time = 46000.5;
  open({{examtest::km4Paper(), {}}, {second, {}}});
  sitExam([](std::int32_t n) { return n % 3 != 0; }, Input::Buttons);
  click(button("submit"));
  goTo(17);
  click(button("nextQuestion"));

  clock.time = bank::addSeconds(46000.5, 7200);
  click(button("newPaper"));
  EXPECT_EQ(session().state(), exam::State::Answering);
  expectAnsweringLayout();
  EXPECT_EQ(session().currentQuestion(), 1);
  EXPECT_EQ(questionText(), titleOf(1));
  EXPECT_TRUE(oneCurrentCard());
  for (std::int32_t n = 1; n <= 100; ++n) EXPECT_EQ(session().answer(n), 0) << n;
  for (std::int32_t n = 2; n <= 50; ++n) {
    EXPECT_TRUE(hasLook(n, CardLook::Unanswered)) << n;
  }
  EXPECT_EQ(questionText(), "1、第二套的第一题");
  EXPECT_EQ(session().countdownText(), "30:0");
  EXPECT_TRUE(examClock()->isActive());
  // Question 1 takes answers by the buttons of its type again.
  const std::int32_t type = session().currentType();
  EXPECT_EQ(shown(judge(1)), type == 0);
  EXPECT_EQ(shown(letter(1)), type != 0);
  EXPECT_EQ(tickedOptions(), 0);

  // And the second exam runs to its own result.
  desktop.boxes.clear();
  sitExam([](std::int32_t) { return true; }, Input::Radios);
  click(button("submit"));
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, std::string(kPass) + "100分");
  expectCardColouredByAnswers();
}

// A km1 paper from a bank too small for it: 40 judgement and 10 single choice, exactly 50
// questions, which get a card of two rows, while the subject still counts 100 questions.
TEST_F(SubmissionTest, AKm1PaperOfFiftyQuestionsSubmitsAndRenewsOverItsShortCard) {
  open(examtest::paper("km1", examtest::concat({examtest::questions(0, 1, 40),
                                                examtest::questions(1, 101, 10, 2)})));
  ASSERT_EQ(paperSize(), 50);
  ASSERT_EQ(card(51), nullptr);
  sitExam([](std::int32_t) { return true; }, Input::Radios);
  click(button("submit"));
  // Positions 51 to 100 hold no question and score nothing.
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, std::string(kFail) + "50分");
  expectReviewOpensOnQuestionOne();
  click(button("newPaper"));
  EXPECT_EQ(session().state(), exam::State::Answering);
  EXPECT_TRUE(oneCurrentCard());
  for (std::int32_t n = 2; n <= 50; ++n) EXPECT_TRUE(hasLook(n, CardLook::Unanswered));
}

// A km4 paper from a bank too small for it gets a card of 100 buttons; a card past the paper can be
// made current, and submission and a new paper still leave card 1 the only current one.
TEST_F(SubmissionTest, ACardPastTheQuestionCountDoesNotStayHighlighted) {
  open(examtest::paper("km4", examtest::concat({examtest::questions(0, 1, 20, 2),
                                                examtest::questions(1, 101, 25, 3),
                                                examtest::questions(2, 201, 2, 24)})));
  ASSERT_EQ(paperSize(), 47);
  goTo(80);
  click(radio(1));
  ASSERT_EQ(session().currentQuestion(), 80);
  ASSERT_EQ(session().answer(80), 1);
  click(button("submit"));
  EXPECT_TRUE(oneCurrentCard());
  // Position 80 holds no question: the stored 1 is wrong there.
  EXPECT_TRUE(hasLook(80, CardLook::Wrong));
  goTo(90);
  click(button("newPaper"));
  EXPECT_TRUE(oneCurrentCard());
  EXPECT_EQ(session().currentQuestion(), 1);
}

}  // namespace
