// 预计通过率 in the practice window on the km1 sample's questions with a real records store, as
// a candidate would meet it: a fresh store says there is too little to go on; every question
// practised right by keys raises it high with a narrow band and says ready; every one wrong
// brings it low and says what stands between; each run ends with its summary, the figure then and
// now. The start page, the records page and the report read straight from the store agree.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "practice/knowledge_report.h"
#include "practice/practice_controller.h"
#include "practice/record_keys.h"
#include "practice/run_summary.h"
#include "records/store.h"
#include "recording_desktop.h"
#include "sample_questions.h"
#include "ui/exam_records_page.h"
#include "ui/knowledge_panel.h"
#include "ui/practice_page.h"
#include "ui/practice_start_page.h"
#include "ui/practice_window.h"
#include "window_controls.h"

namespace {

using uitest::control;

class KnowledgeWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(recordsDir.isValid());
    store = std::make_unique<records::Store>(recordsDir.filePath(QStringLiteral("records.sqlite")).toStdString());
    store->setSetting(records::Setting::AutoAdvance, 0);
    settings.caption = "机动车驾驶人科目一模拟考试";
    settings.ksmode = "km1";
    settings.subject = bank::Subject::Km1;
    questions = practicetest::sampleQuestions("km1", true);
    ASSERT_EQ(questions.size(), 179u);
    controller = std::make_unique<practice::PracticeController>(recordsDir.path().toStdString(), "", store.get());
    window = std::make_unique<ui::PracticeWindow>(desktop, *controller);
    QSignalSpy shown(window.get(), &ui::PracticeWindow::knowledgeShown);
    window->showBank({recordsDir.path().toStdString(), "", settings, questions, std::nullopt});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(shown.count() > 0 || shown.wait(30000)) << "no report came";
  }

  void key(int k) {
    QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window->questionPage();
    QTest::keyClick(focus, static_cast<Qt::Key>(k));
  }
  // Rows by letter: A is the first option (正确 for a judgement).
  void pressRow(int row) { key(Qt::Key_A + row - 1); }

  // Every question of 顺序练习 from the first, right or wrong by keys, then back to the start page
  // with its report worked out again.
  void practiseEverything(bool right) {
    QTest::mouseClick(control<QPushButton>(*window, QStringLiteral("inOrderFromStart")), Qt::LeftButton);
    for (const bank::Question& q : questions) {
      const std::string code = std::to_string(q.answer);
      const bool multiple = code.size() > 1 || q.type == 2;
      if (right) {
        for (const char digit : code) pressRow(digit - '0');
      } else {
        int wrongRow = 1;
        while (code.find(static_cast<char>('0' + wrongRow)) != std::string::npos) ++wrongRow;
        pressRow(wrongRow);
      }
      if (multiple) key(Qt::Key_Return);
      key(Qt::Key_Right);
    }
    QSignalSpy shown(window.get(), &ui::PracticeWindow::knowledgeShown);
    QTest::mouseClick(control<QPushButton>(*window, QStringLiteral("backToStart")), Qt::LeftButton);
    ASSERT_TRUE(shown.wait(30000)) << "no report came";
  }

  // The start page, the records page and the store's own report say the same.
  void expectAllAgree() {
    const practice::KnowledgeReport& shown = window->knowledge();
    const practice::KnowledgeReport direct = practice::knowledgeReport(questions, settings, *store, practice::unixNow());
    EXPECT_EQ(shown.figure, direct.figure);
    EXPECT_EQ(shown.basis, direct.basis);
    EXPECT_EQ(shown.verdict, direct.verdict);
    for (ui::KnowledgePanel* panel : {window->startPage().knowledge(), window->examRecords().knowledge()}) {
      EXPECT_EQ(panel->figure().toStdString(), shown.figure);
      EXPECT_EQ(panel->basis().toStdString(), shown.basis);
      EXPECT_EQ(panel->verdict().toStdString(), shown.verdict);
    }
  }

  QTemporaryDir recordsDir;
  std::unique_ptr<records::Store> store;
  bank::Settings settings;
  std::vector<bank::Question> questions;
  uitest::RecordingDesktop desktop;
  std::unique_ptr<practice::PracticeController> controller;
  std::unique_ptr<ui::PracticeWindow> window;
};

TEST_F(KnowledgeWindowTest, AFreshStoreSaysItKnowsNothingYet) {
  const practice::KnowledgeReport& report = window->knowledge();
  EXPECT_EQ(report.estimate.verdict, practice::Verdict::TooLittle);
  EXPECT_EQ(report.estimate.answers, 0);
  EXPECT_EQ(report.estimate.neverSeen, 179);
  EXPECT_EQ(window->startPage().knowledge()->figure().toStdString(), "预计通过率：作答还太少，暂不估计");
  EXPECT_TRUE(window->startPage().knowledge()->verdict().contains(QString::fromUtf8("至少作答")));
  EXPECT_TRUE(window->startPage().knowledge()->next().isEmpty());
  expectAllAgree();
}

TEST_F(KnowledgeWindowTest, EveryQuestionRightRaisesItHighWithANarrowBand) {
  practiseEverything(true);
  const practice::PassEstimate& e = window->knowledge().estimate;
  EXPECT_EQ(e.answers, 179);
  EXPECT_EQ(e.neverSeen, 0);
  EXPECT_GE(e.low, practice::kReadyLowerEnd) << window->knowledge().figure;
  EXPECT_LE(e.high - e.low, 0.1) << window->knowledge().figure;
  EXPECT_EQ(e.verdict, practice::Verdict::Ready);
  EXPECT_EQ(window->runSummary().toStdString(),
            "本轮 179 题，答对 179 题，答错 0 题；错题本还有 0 题；预计通过率 — → " + practice::shortFigure(e) + "。");
  expectAllAgree();

  // A mock exam handed in: once the window's figures follow the records, the figure then and now
  // stands beside the score, and the score joins the evidence.
  const practice::PassEstimate before = e;
  records::ExamRecord exam;
  exam.handedInAt = practice::unixNow();
  exam.score = 94;
  exam.passed = true;
  store->recordExam(practice::bankName(settings), exam, 0);
  QSignalSpy shown(window.get(), &ui::PracticeWindow::knowledgeShown);
  window->showStart();
  ASSERT_TRUE(shown.wait(30000));
  EXPECT_EQ(window->runSummary().toStdString(), "模拟考试 94 分；预计通过率 " + practice::shortFigure(before) + " → " +
                                                    practice::shortFigure(window->knowledge().estimate) + "。");
  EXPECT_EQ(window->startPage().knowledge()->scores().toStdString(), "最近模拟考试：94 分");
  expectAllAgree();
}

TEST_F(KnowledgeWindowTest, EveryQuestionWrongBringsItLowAndSaysWhatStandsBetween) {
  practiseEverything(false);
  const practice::KnowledgeReport& report = window->knowledge();
  EXPECT_EQ(report.estimate.answers, 179);
  EXPECT_LE(report.estimate.high, 0.05) << report.figure;
  EXPECT_EQ(report.estimate.verdict, practice::Verdict::NotReady);
  EXPECT_TRUE(window->startPage().knowledge()->verdict().contains(QString::fromUtf8("还不能预约考试")));
  EXPECT_EQ(report.book, 179);
  EXPECT_EQ(window->runSummary().toStdString(), "本轮 179 题，答对 0 题，答错 179 题；错题本还有 179 题；预计通过率 — → " +
                                                    practice::shortFigure(report.estimate) + "。");
  expectAllAgree();
}

}  // namespace
