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
#include "exam/result_text.h"
#include "exam_session_fixture.h"
#include "ui/qt_desktop.h"
#include "ui/review_rules.h"

namespace {

using ui::CardLook;
using uitest::ExamSessionTest;
using uitest::hasLook;
using uitest::Input;

constexpr const char* kPass = "恭喜您考试过关,您的得分为:";
constexpr const char* kFail = "对不起,您末通过考试,您的得分为:";

class SubmissionTest : public ExamSessionTest {
 protected:
  void expectReviewLayout() {
    for (const char* name : {"本次得分", "重新出卷", "答题状况", "正确答案", "对错"}) {
      EXPECT_TRUE(shown(name)) << name;
    }
    for (const char* name : {"交卷", "自动下一题", "标签2", "编辑框1", "标签3"}) {
      EXPECT_FALSE(shown(name)) << name;
    }
  }
  void expectAnsweringLayout() {
    for (const char* name : {"本次得分", "重新出卷", "答题状况", "正确答案", "对错", "查看题解"}) {
      EXPECT_FALSE(shown(name)) << name;
    }
    for (const char* name : {"交卷", "自动下一题", "标签2", "编辑框1", "标签3"}) {
      EXPECT_TRUE(shown(name)) << name;
    }
  }
  // Every card but the current one is green when its stored answer is the bank's, else red.
  void expectCardColouredByAnswers() {
    for (std::int32_t n = 1; n <= recordCount(); ++n) {
      if (n == exam().currentQuestion) continue;
      const bool right = exam().answers[n] == paperInteger(n - 1, "answer");
      EXPECT_TRUE(hasLook(form(), card(n), right ? CardLook::Right : CardLook::Wrong)) << n;
    }
  }
  // Submission opens review on question 1 with its options cleared and its panel filled.
  void expectReviewOpensOnQuestionOne() {
    EXPECT_EQ(exam().examState, exam::Reviewing);
    EXPECT_EQ(exam().currentQuestion, 1);
    EXPECT_EQ(questionText(), titleOf(1));
    EXPECT_TRUE(oneCurrentCard());
    EXPECT_EQ(tickedOptions(), 0);
    for (std::int32_t k = 1; k <= 4; ++k) EXPECT_FALSE(shown(letter(k)));
    for (std::int32_t k = 1; k <= 2; ++k) EXPECT_FALSE(shown(judge(k)));
    const std::int32_t stored = exam().answers[1];
    const bool right = stored == paperInteger(0, "answer");
    EXPECT_EQ(caption(named("答题状况")),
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
    build(c.ksmode, std::string(c.ksmode) == "km1" ? km1Varied() : km4Varied());
    open();
    setAutoAdvance(c.autoAdvance);
    const std::int32_t count = recordCount();
    // The wrong answers are spread evenly over the paper, the last question among them.
    const int wrong = count - c.right;
    const int stored = sitExam(
        [&](std::int32_t n) { return n * wrong / count == (n - 1) * wrong / count; }, c.input);
    ASSERT_EQ(stored, c.right);
    EXPECT_EQ(exam().examState, exam::Answering);
    click("交卷");

    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, std::string(c.prefix) + std::to_string(c.score) + "分");
    EXPECT_EQ(desktop.boxes[0].caption, "信息：");
    EXPECT_EQ(caption(named("本次得分")), "本次得分:" + std::to_string(c.score) + "分");
    expectReviewLayout();
    expectReviewOpensOnQuestionOne();
    expectCardColouredByAnswers();
    EXPECT_FALSE(form().timerActive(named("时钟1")));
  }
}

TEST_F(SubmissionTest, APaperWithoutAnswersScoresNothingAndIsAllRed) {
  build("km4", km4Varied());
  open();
  click("交卷");
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, std::string(kFail) + "0分");
  EXPECT_EQ(caption(named("本次得分")), "本次得分:0分");
  EXPECT_TRUE(hasLook(form(), card(1), CardLook::Current));
  for (std::int32_t n = 2; n <= 50; ++n) EXPECT_TRUE(hasLook(form(), card(n), CardLook::Wrong));
  EXPECT_EQ(caption(named("答题状况")), "您没有作答");
  EXPECT_EQ(form().textColour(named("答题状况")), ui::kRed);
  // Leaving question 1 gives it the red look too.
  click("下一题");
  EXPECT_TRUE(hasLook(form(), card(1), CardLook::Wrong));
  EXPECT_TRUE(oneCurrentCard());
}

// A desktop whose box looks at the window while it is open, as a candidate would.
class WatchingDesktop final : public ui::Desktop {
 public:
  std::function<void()> whileOpen;
  int boxes = 0;
  void messageBox(const std::string&, const std::string&) override {
    ++boxes;
    if (whileOpen) whileOpen();
  }
  void openAddress(const std::string&) override {}
};

TEST_F(SubmissionTest, NothingChangesUntilTheResultBoxIsClosed) {
  build("km1", km1Varied());
  WatchingDesktop watching;
  window = std::make_unique<ui::ExamWindow>(watching, clock, seeds, bank.folder(),
                                            uitest::kExplainBase);
  window->open();
  goTo(7);
  watching.whileOpen = [&] {
    EXPECT_EQ(exam().examState, exam::Answering);
    EXPECT_TRUE(form().timerActive(named("时钟1")));
    EXPECT_TRUE(shown("交卷"));
    EXPECT_FALSE(shown("重新出卷"));
    EXPECT_FALSE(shown("本次得分"));
    EXPECT_EQ(exam().currentQuestion, 7);
    EXPECT_TRUE(hasLook(form(), card(7), CardLook::Current));
    // The score label is written before the box, while still hidden.
    EXPECT_EQ(caption(named("本次得分")), "本次得分:0分");
  };
  click("交卷");
  EXPECT_EQ(watching.boxes, 1);
  EXPECT_EQ(exam().examState, exam::Reviewing);
  EXPECT_FALSE(form().timerActive(named("时钟1")));
}

// The program's own box: no owner, modal to the whole program, one OK button, no icon.
TEST_F(SubmissionTest, TheResultBoxIsAnOkBoxModalToTheProgram) {
  build("km1", km1Varied());
  ui::QtDesktop qtDesktop;
  window = std::make_unique<ui::ExamWindow>(qtDesktop, clock, seeds, bank.folder(),
                                            uitest::kExplainBase);
  window->open();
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
    EXPECT_EQ(exam().examState, exam::Answering);
    EXPECT_TRUE(form().timerActive(named("时钟1")));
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
  click("交卷");
  answerer.stop();
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(exam().examState, exam::Reviewing);
}

TEST_F(SubmissionTest, ReviewShowsVerdictsCorrectAnswersAndOpensExplanationPages) {
  auto shiti = km4Varied();
  for (auto& q : shiti) q.explainid = q.id % 5 == 0 ? 0 : 9000 + q.id;
  build("km4", shiti, "2025-12-01");
  clock.time = 46000.5;
  open();
  setAutoAdvance(false);
  // Right, wrong and no answer, for a question of each type.
  std::vector<std::int32_t> numbers;
  for (const std::int32_t type : {0, 1, 2}) numbers.push_back(firstOfType(type) + 1);
  for (const std::int32_t n : numbers) {
    goTo(n);
    enter(paperInteger(n - 1, "answer"), Input::Buttons);
    goTo(n + 1);
    enter(wrongAnswer(exam().currentType, paperInteger(n, "answer")), Input::Radios);
  }
  click("交卷");
  for (const std::int32_t n : numbers) {
    for (const std::int32_t m : {n, n + 1, n + 2}) {
      SCOPED_TRACE(m);
      goTo(m);
      const std::int32_t answer = paperInteger(m - 1, "answer");
      const std::int32_t type = paperInteger(m - 1, "type");
      const std::int32_t stored = exam().answers[m];
      EXPECT_EQ(tickedOptions(), stored);
      if (m == n) {
        EXPECT_EQ(caption(named("答题状况")), "恭喜您，答对了");
        EXPECT_EQ(form().textColour(named("答题状况")), ui::kBlue);
      } else if (m == n + 1) {
        EXPECT_EQ(caption(named("答题状况")), "遗憾，您答错了");
        EXPECT_EQ(form().textColour(named("答题状况")), ui::kRed);
      } else {
        EXPECT_EQ(stored, 0);
        EXPECT_EQ(caption(named("答题状况")), "您没有作答");
      }
      const std::string correct = type == 0 ? (answer == 1 ? "对" : "错")
                                            : ui::answerLetters(answer);
      EXPECT_EQ(caption(named("对错")), correct);
      const std::int32_t explainId = paperInteger(m - 1, "explainid");
      EXPECT_EQ(shown("查看题解"), explainId != 0);
      if (explainId != 0) {
        desktop.addresses.clear();
        click("查看题解");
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
  build("km1", km1Varied());
  open();
  setAutoAdvance(false);
  const std::int32_t answer = paperInteger(0, "answer");
  click(radio(answer));
  goTo(30);
  click("交卷");
  expectReviewOpensOnQuestionOne();
  EXPECT_EQ(caption(named("答题状况")), "恭喜您，答对了");
  click("下一题");
  click("上一题");
  EXPECT_EQ(tickedOptions(), answer);
  EXPECT_TRUE(hasLook(form(), card(2), CardLook::Wrong));
  EXPECT_TRUE(oneCurrentCard());
}

TEST_F(SubmissionTest, ANewPaperAfterReviewClearsEverythingAndAnswersAgain) {
  build("km4", km4Varied());
  clock.time = 46000.5;
  open();
  sitExam([](std::int32_t n) { return n % 3 != 0; }, Input::Buttons);
  click("交卷");
  goTo(17);
  click("下一题");

  clock.time = bank::addSeconds(46000.5, 7200);
  click("重新出卷");
  EXPECT_EQ(exam().examState, exam::Answering);
  expectAnsweringLayout();
  EXPECT_EQ(exam().currentQuestion, 1);
  EXPECT_EQ(questionText(), titleOf(1));
  EXPECT_TRUE(oneCurrentCard());
  for (std::int32_t n = 1; n <= 100; ++n) EXPECT_EQ(exam().answers[n], 0) << n;
  for (std::int32_t n = 2; n <= 50; ++n) {
    EXPECT_TRUE(hasLook(form(), card(n), CardLook::Unanswered)) << n;
  }
  EXPECT_EQ(exam().examEndTime, bank::addSeconds(clock.time, 30 * 60));
  EXPECT_TRUE(form().timerActive(named("时钟1")));
  // Question 1 takes answers by the buttons of its type again.
  const std::int32_t type = exam().currentType;
  EXPECT_EQ(shown(judge(1)), type == 0);
  EXPECT_EQ(shown(letter(1)), type != 0);
  EXPECT_EQ(tickedOptions(), 0);

  // And the second exam runs to its own result.
  desktop.boxes.clear();
  sitExam([](std::int32_t) { return true; }, Input::Radios);
  click("交卷");
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, std::string(kPass) + "100分");
  expectCardColouredByAnswers();
}

// A km1 bank too small for its paper: 40 judgement and 10 single choice draw exactly 50
// questions, which get a card of two rows, while the subject still counts 100 questions.
TEST_F(SubmissionTest, AKm1PaperOfFiftyQuestionsSubmitsAndRenewsOverItsShortCard) {
  auto shiti = testbank::questions(0, 1, 40);
  const auto single = testbank::questions(1, 101, 10, 2);
  shiti.insert(shiti.end(), single.begin(), single.end());
  build("km1", shiti);
  open();
  ASSERT_EQ(recordCount(), 50);
  ASSERT_TRUE(card(51).empty());
  sitExam([](std::int32_t) { return true; }, Input::Radios);
  click("交卷");
  // Positions 51 to 100 have no row: answer 0 there equals the stored 0.
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, std::string(kPass) + "100分");
  expectReviewOpensOnQuestionOne();
  click("重新出卷");
  EXPECT_EQ(exam().examState, exam::Answering);
  EXPECT_TRUE(oneCurrentCard());
  for (std::int32_t n = 2; n <= 50; ++n) EXPECT_TRUE(hasLook(form(), card(n), CardLook::Unanswered));
}

// A km4 bank too small for its paper gets a card of 100 buttons; a card past the paper can be
// made current, and submission and a new paper still leave card 1 the only current one.
TEST_F(SubmissionTest, ACardPastTheQuestionCountDoesNotStayHighlighted) {
  auto shiti = testbank::questions(0, 1, 20, 2);
  const auto single = testbank::questions(1, 101, 25, 3);
  const auto multiple = testbank::questions(2, 201, 2, 24);
  shiti.insert(shiti.end(), single.begin(), single.end());
  shiti.insert(shiti.end(), multiple.begin(), multiple.end());
  build("km4", shiti);
  open();
  ASSERT_EQ(recordCount(), 47);
  goTo(80);
  click(radio(1));
  ASSERT_EQ(exam().currentQuestion, 80);
  ASSERT_EQ(exam().answers[80], 1);
  click("交卷");
  EXPECT_TRUE(oneCurrentCard());
  // Position 79 has no row: its answer reads 0, so the stored 1 is wrong.
  EXPECT_TRUE(hasLook(form(), card(80), CardLook::Wrong));
  goTo(90);
  click("重新出卷");
  EXPECT_TRUE(oneCurrentCard());
  EXPECT_EQ(exam().currentQuestion, 1);
}

}  // namespace
