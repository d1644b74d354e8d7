// The practice window on questions made in the test, with a real records store (SQLite) in a
// folder of its own: keys, feedback marks and colours, 确认答案, the star, the explanation shown
// inside or not, the switches kept in the records, and the start page's figures.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "heard_notifications.h"
#include "practice/practice_bank.h"
#include "practice/practice_controller.h"
#include "practice/record_keys.h"
#include "paper_values.h"
#include "records/setting_names.h"
#include "records/store.h"
#include "recording_desktop.h"
#include "recording_speech.h"
#include "ui/explanation_browser.h"
#include "ui/night_look.h"
#include "ui/picture_box.h"
#include "ui/practice_options.h"
#include "ui/practice_page.h"
#include "ui/practice_window.h"
#include "window_controls.h"

namespace {

using Mark = ui::PracticeOptions::Mark;
using uitest::control;

constexpr const char* kSite = "https://explain.test";

// km4's kinds: judgements 1..4 (answer: 正确 for odd ids), single choices 101..104 (answer id % 4
// + 1), multiple choices 201..202 (13, 24). Explanation pages: judgement 1 has one beside the
// bank; the others have an explain id but no page.
std::vector<bank::Question> km4Questions() {
  // The kinds come in id order, so run positions 1 to 10 follow ids 1 to 4, 101 to 104 and 201 to
  // 202, which is how the tests below pick a question by position.
  auto qs = examtest::concat({examtest::questions(0, 1, 4), examtest::questions(1, 101, 4), examtest::questions(2, 201, 2)});
  const bank::AnswerCode multiple[] = {13, 24};
  for (auto& q : qs) {
    if (q.type == 0) q.answer = q.id % 2 == 1 ? 1 : 2;
    // Gives 101 the answer 2 (B), 102 the answer 3, 103 the answer 4 and 104 the answer 1.
    if (q.type == 1) q.answer = q.id % 4 + 1;
    // Indexed by id minus 201: 201 takes 13 (AC) and 202 takes 24 (BD).
    if (q.type == 2) q.answer = multiple[q.id - 201];
    // Judgement 1 gets explain id 5001, which matches the page SetUp writes; judgement 2 gets
    // 5002, which has no page.
    q.explainId = 5000 + q.id;
    // Four judgements in one chapter and six choices in the other, the 4 and 6 the chapter table
    // is expected to show.
    q.chapter = q.type == 0 ? "判断章" : "选择章";
    // These option words are what the screen reader test looks for in a question's read-aloud
    // text.
    for (std::size_t k = 0; k < 4; ++k) q.items[k] = "第" + std::to_string(q.id) + "题的选项" + std::to_string(k + 1);
  }
  return qs;
}

class PracticeWindowTest : public testing::Test {
 protected:
  // The bank folder holds a single explanation page, for explain id 5001. It carries a remote
  // picture the explanation browser must not load. The records store lives in a separate temporary
  // folder and lasts for the whole test, so reopening the window reads back what was saved.
  void SetUp() override {
    ASSERT_TRUE(bankDir.isValid());
    ASSERT_TRUE(QDir(bankDir.path()).mkpath(QStringLiteral("tiku")));
    QFile page(bankDir.filePath(QStringLiteral("tiku/5001.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h1>试题解析</h1><p>系好安全带。</p>"
               "<img src=\"http://remote.test/x.png\"></body></html>");
    page.close();
    store = std::make_unique<records::Store>(recordsDir.filePath(QStringLiteral("records.sqlite")).toStdString());
  }

  // Each call builds a new PracticeBank from the same questions. Passing an empty site gives a
  // bank that has no explanation site.
  practice::PracticeBank bank(std::string site = kSite) const {
    bank::Settings settings;
    settings.caption = "机动车驾驶人科目四模拟考试";
    settings.ksmode = "km4";
    settings.subject = bank::Subject::Km4;
    return {bankDir.path().toStdString(), std::move(site), settings, km4Questions(), std::nullopt};
  }

  void open(practice::PracticeBank practice) {
    // The old window is destroyed first because it holds a reference to the controller that the
    // next line replaces.
    window.reset();
    controller = std::make_unique<practice::PracticeController>(practice.folder, practice.siteBase, store.get());
    window = std::make_unique<ui::PracticeWindow>(desktop, *controller);
    window->showBank(std::move(practice));
    // The recording speech stands in for reading aloud; the read-aloud tests check what it
    // recorded.
    window->useSpeech(speech);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void open() { open(bank()); }

  // 顺序练习 from the question at `position`.
  void practiseInOrderFrom(std::int32_t position) {
    // Starts the in-order run at question 1 and steps right to the wanted position; the assertion
    // stops the test if a key did not move.
    click(control<QPushButton>(*window, QStringLiteral("inOrderFromStart")));
    for (std::int32_t p = 1; p < position; ++p) key(Qt::Key_Right);
    ASSERT_EQ(session().position(), position);
  }

  const practice::PracticeSession& session() const { return *window->questionPage().session(); }
  void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Keys go to the focused widget, or to the question page when nothing has focus, as happens
    // when the window is not active.
    QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window->questionPage();
    QTest::keyClick(focus, static_cast<Qt::Key>(k), modifiers);
  }
  // Clicks at the centre of the button so that the click lands inside it.
  void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center()); }
  template <typename Control>
  Control* find(const char* name) const {
    return control<Control>(*window, QString::fromLatin1(name));
  }
  // Reads the marks and rows from the window's PracticeOptions. row can return null for a row the
  // question lacks, which the marking test allows for.
  Mark mark(std::int32_t k) const { return window->findChild<ui::PracticeOptions*>()->mark(k); }
  QAbstractButton* row(std::int32_t k) const { return window->findChild<ui::PracticeOptions*>()->option(k); }
  records::BankName bankName() const { return practice::bankName(bank().settings); }
  // Looks up a question's record by id in the bank's practice stats; a question that has never
  // been recorded counts 0.
  std::int32_t statTotal(std::int32_t id, bool right) {
    for (const records::PracticeStat& s : store->practiceStats(bankName())) {
      if (s.id == id) return right ? s.timesRight : s.timesWrong;
    }
    return 0;
  }

  QTemporaryDir bankDir;
  QTemporaryDir recordsDir;
  std::unique_ptr<records::Store> store;
  uitest::RecordingDesktop desktop;
  uitest::RecordingSpeech speech;
  std::unique_ptr<practice::PracticeController> controller;
  std::unique_ptr<ui::PracticeWindow> window;
};

TEST_F(PracticeWindowTest, AnswersAreMarkedGreenAndRedWithTheirWords) {
  struct Case {
    const char* name;
    std::int32_t position;  // in id order: 1..4 judgements, 5..8 single, 9..10 multiple
    std::vector<int> keys;
    std::vector<Mark> marks;  // rows 1..4
    const char* verdict;
    const char* correct;
  };
  // Position 1 (id 1) is 对 and position 2 (id 2) is 错, so A on position 2 chooses 对, which is
  // wrong. Position 5 (id 101) is B. Position 9 (id 201) is AC, so A and B give A right, B wrong
  // and C missed. Position 10 (id 202) is BD, so B alone leaves D missed.
  const Case cases[] = {
      {"judgement right by Y", 1, {Qt::Key_Y}, {Mark::Right, Mark::None, Mark::None, Mark::None}, "回答正确", "正确答案：对"},
      {"judgement wrong by N", 1, {Qt::Key_N}, {Mark::Right, Mark::Wrong, Mark::None, Mark::None}, "回答错误", "正确答案：对"},
      {"judgement wrong by A", 2, {Qt::Key_A}, {Mark::Wrong, Mark::Right, Mark::None, Mark::None}, "回答错误", "正确答案：错"},
      {"single choice right by 2", 5, {Qt::Key_2}, {Mark::None, Mark::Right, Mark::None, Mark::None}, "回答正确", "正确答案：B"},
      {"single choice wrong by D", 5, {Qt::Key_D}, {Mark::None, Mark::Right, Mark::None, Mark::Wrong}, "回答错误", "正确答案：B"},
      {"multiple right", 9, {Qt::Key_A, Qt::Key_C, Qt::Key_Return}, {Mark::Right, Mark::None, Mark::Right, Mark::None}, "回答正确", "正确答案：AC"},
      {"multiple half", 9, {Qt::Key_A, Qt::Key_B, Qt::Key_Enter}, {Mark::Right, Mark::Wrong, Mark::Missed, Mark::None}, "回答错误", "正确答案：AC"},
      {"multiple one left out", 10, {Qt::Key_B, Qt::Key_Enter}, {Mark::None, Mark::Right, Mark::None, Mark::Missed}, "回答错误", "正确答案：BD"},
  };
  // The rows' colours, light behind dark text; none on a row without a mark.
  const auto background = [](Mark m) -> QColor {
    switch (m) {
      case Mark::Right: return QColor(0xdc, 0xf2, 0xdc);
      case Mark::Wrong: return QColor(0xfa, 0xdc, 0xdc);
      case Mark::Missed: return QColor(0xfb, 0xec, 0xc8);
      case Mark::None: break;
    }
    return QColor();
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With auto-advance off, a right answer stays on screen while its marks are read.
    store->setSetting(records::Setting::AutoAdvance, 0);
    practiseInOrderFrom(c.position);
    for (const int k : c.keys) key(k);
    for (std::int32_t k = 1; k <= 4; ++k) {
      EXPECT_EQ(mark(k), c.marks[static_cast<std::size_t>(k - 1)]) << "row " << k;
      // A row that is not there is checked only for its mark.
      if (row(k) == nullptr) continue;
      const QString text = row(k)->text();
      const Mark m = c.marks[static_cast<std::size_t>(k - 1)];
      // A missed row carries the correct-answer words as well as 漏选, just as a right row carries
      // them.
      EXPECT_EQ(text.contains(QString::fromUtf8("✓ 正确答案")), m == Mark::Right || m == Mark::Missed) << k;
      EXPECT_EQ(text.contains(QString::fromUtf8("漏选")), m == Mark::Missed) << k;
      EXPECT_EQ(text.contains(QString::fromUtf8("✗ 你的答案")), m == Mark::Wrong) << k;
      EXPECT_EQ(row(k)->autoFillBackground(), m != Mark::None) << k;
      if (m != Mark::None) {
        EXPECT_EQ(row(k)->palette().color(QPalette::Window), background(m)) << k;
      }
      EXPECT_EQ(row(k)->accessibleName().contains(QString::fromUtf8("正确答案")), m == Mark::Right || m == Mark::Missed) << k;
      EXPECT_EQ(row(k)->accessibleName().contains(QString::fromUtf8("漏选")), m == Mark::Missed) << k;
    }
    const auto* verdict = find<QLabel>("practiceVerdict");
    EXPECT_EQ(verdict->text().toStdString(), c.verdict);
    // The verdict is green when the answer is right and red when it is wrong; the colour is chosen
    // from the verdict text.
    EXPECT_EQ(verdict->palette().color(QPalette::WindowText),
              std::string(c.verdict) == "回答正确" ? QColor(0x11, 0x61, 0x1a) : QColor(0xa3, 0x15, 0x15));
    EXPECT_EQ(find<QLabel>("practiceCorrectAnswer")->text().toStdString(), c.correct);
    // Going back to the start page lets the next case begin a new run from question 1.
    click(find<QPushButton>("backToStart"));
  }
}

// At position 5 (id 101, answer B), D is judged wrong. After that, the B key and a click on row B
// change nothing. The records show one wrong answer and no right one, so the question was judged
// only once.
TEST_F(PracticeWindowTest, AJudgedQuestionKeepsItsAnswerAgainstKeysAndClicks) {
  open();
  store->setSetting(records::Setting::AutoAdvance, 0);
  practiseInOrderFrom(5);
  key(Qt::Key_D);
  key(Qt::Key_B);
  click(row(2));
  EXPECT_TRUE(static_cast<QRadioButton*>(row(4))->isChecked());
  EXPECT_FALSE(static_cast<QRadioButton*>(row(2))->isChecked());
  EXPECT_EQ(statTotal(101, false), 1);
  EXPECT_EQ(statTotal(101, true), 0);
}

TEST_F(PracticeWindowTest, ConfirmIsOfferedForAMultipleChoiceWithABoxTicked) {
  open();
  practiseInOrderFrom(5);
  auto* confirm = find<QPushButton>("confirmAnswer");
  // Position 5 is id 101, a single choice, which a key judges directly.
  EXPECT_TRUE(confirm->isHidden()) << "a single choice needs no confirming";
  key(Qt::Key_Right, Qt::NoModifier);
  for (int i = 6; i < 9; ++i) key(Qt::Key_Right);
  ASSERT_EQ(session().position(), 9);
  // At position 9 (id 201, a multiple choice) the confirm button shows but stays disabled until a
  // box is ticked.
  EXPECT_FALSE(confirm->isHidden());
  EXPECT_FALSE(confirm->isEnabled());
  key(Qt::Key_Return);
  EXPECT_EQ(session().answeredCount(), 0) << "Enter without a box ticked judges nothing";
  key(Qt::Key_C);
  EXPECT_TRUE(confirm->isEnabled());
  key(Qt::Key_C);
  EXPECT_FALSE(confirm->isEnabled()) << "the box ticked again is unticked";
  key(Qt::Key_A);
  // A and C tick AC, which is 201's answer, so the click judges the question right and the button
  // is disabled again.
  key(Qt::Key_C);
  click(confirm);
  EXPECT_EQ(session().answeredCount(), 1);
  EXPECT_EQ(session().rightCount(), 1);
  EXPECT_FALSE(confirm->isEnabled());
}

TEST_F(PracticeWindowTest, KeysMoveThroughTheRun) {
  struct Case {
    int key;
    std::int32_t from, to;
  };
  // Home and End go to positions 1 and 10. The last two cases show that Left on the first question
  // and Right on the last one stay where they are, without wrapping.
  const Case cases[] = {{Qt::Key_Right, 3, 4}, {Qt::Key_PageDown, 3, 4}, {Qt::Key_Left, 3, 2},
                        {Qt::Key_PageUp, 3, 2}, {Qt::Key_Home, 3, 1}, {Qt::Key_End, 3, 10},
                        {Qt::Key_Left, 1, 1},   {Qt::Key_Right, 10, 10}};
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    practiseInOrderFrom(c.from);
    key(c.key);
    EXPECT_EQ(session().position(), c.to);
    EXPECT_TRUE(find<QLabel>("practiceHeading")->text().contains(QStringLiteral("第 %1 / 10 题").arg(c.to)));
    click(find<QPushButton>("backToStart"));
  }
}

// A right answer with the switch on only starts advanceTimer, and the move comes when it fires. A
// wrong answer, or the switch off, never starts the timer.
TEST_F(PracticeWindowTest, ARightAnswerMovesOnAfterAMomentOnlyWithTheSwitchOn) {
  struct Case {
    bool autoAdvance;
    int key;
    bool movesOn;
  };
  open();
  for (const Case& c : {Case{true, Qt::Key_Y, true}, Case{true, Qt::Key_N, false}, Case{false, Qt::Key_Y, false}}) {
    SCOPED_TRACE(testing::Message() << c.autoAdvance << " " << c.key);
    practiseInOrderFrom(1);
    // The switch is set after the run starts, so the checkbox alone decides each case.
    find<QCheckBox>("practiceAutoAdvance")->setChecked(c.autoAdvance);
    key(c.key);
    auto* timer = window->findChild<QTimer*>(QStringLiteral("advanceTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->isActive(), c.movesOn);
    if (c.movesOn) {
      EXPECT_EQ(session().position(), 1) << "not at once: the candidate sees the green first";
      EXPECT_TRUE(QTest::qWaitFor([&] { return session().position() == 2; }, 5000));
    } else {
      // Waits past the advance delay, so a move that came late would still be seen.
      QTest::qWait(ui::PracticePage::kAdvanceMilliseconds + 200);
      EXPECT_EQ(session().position(), 1);
    }
    click(find<QPushButton>("backToStart"));
  }
}

// Position 6 is id 102, which is km4Questions()[5].
TEST_F(PracticeWindowTest, TheStarKeepsTheQuestionInTheRecordsAndInThe收藏Run) {
  open();
  practiseInOrderFrom(6);
  auto* star = find<QPushButton>("star");
  EXPECT_EQ(star->text().toStdString(), "☆ 收藏");
  key(Qt::Key_S);
  EXPECT_EQ(star->text().toStdString(), "★ 已收藏");
  EXPECT_EQ(store->favourites(bankName()), (std::vector<records::PaperQuestion>{practice::recordKey(km4Questions()[5])}));
  // The star follows the question on show: position 7 (id 103) is not starred.
  key(Qt::Key_Right);
  EXPECT_EQ(star->text().toStdString(), "☆ 收藏");
  click(star);
  EXPECT_EQ(store->favourites(bankName()).size(), 2u);
  // S on id 103 takes it out again, leaving only 102 in the favourites.
  key(Qt::Key_S);
  EXPECT_EQ(store->favourites(bankName()).size(), 1u);
  // The favourites run holds just that one question, and its star shows as already starred.
  window->choose(ui::PracticeWindow::Entry::Favourites);
  ASSERT_EQ(session().count(), 1);
  EXPECT_EQ(session().current()->id, 102);
  EXPECT_EQ(star->text().toStdString(), "★ 已收藏");
}

TEST_F(PracticeWindowTest, TheExplanationIsShownInsideWhenTheBankHasAPage) {
  struct Case {
    const char* name;
    std::string site;
    std::int32_t position;
    bool inside, button, none;
  };
  // The page for id 1 is shown inside whether or not the bank has a site. For id 2, with no page,
  // the bank's site decides: a button that opens the site's page, or else the label that says
  // there is no explanation.
  const Case cases[] = {
      {"page beside the bank", kSite, 1, true, false, false},
      {"no page, a site", kSite, 2, false, true, false},
      {"no page, no site", "", 2, false, false, true},
      {"page beside the bank, no site", "", 1, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(bank(c.site));
    // Auto-advance is off so that a right answer at position 2 (N on 错) does not move off the
    // question before its explanation is checked.
    store->setSetting(records::Setting::AutoAdvance, 0);
    practiseInOrderFrom(c.position);
    auto* browser = find<QTextBrowser>("explanationPage");
    auto* explain = find<QPushButton>("practiceExplain");
    auto* none = find<QLabel>("noExplanation");
    EXPECT_TRUE(browser->isHidden() && explain->isHidden() && none->isHidden()) << "nothing before the answer";
    key(Qt::Key_N);
    EXPECT_EQ(!browser->isHidden(), c.inside);
    EXPECT_EQ(!explain->isHidden(), c.button);
    EXPECT_EQ(!none->isHidden(), c.none);
    if (c.inside) {
      EXPECT_TRUE(browser->toPlainText().contains(QString::fromUtf8("系好安全带")));
    }
    if (c.button) {
      click(explain);
      ASSERT_EQ(desktop.addresses.size(), 1u);
      // The address is built from the site and the explain id, 5000 + 2.
      EXPECT_EQ(desktop.addresses.back(), std::string(kSite) + "/tiku/5002.html");
      desktop.addresses.clear();
    }
  }
}

// Loading is tried directly on a standalone browser whose source lies in the bank's tiku folder,
// so relative names resolve against that folder.
TEST_F(PracticeWindowTest, TheExplanationLoadsNothingFromTheNetworkAndFollowsNoLink) {
  ui::ExplanationBrowser browser;
  QFile picture(bankDir.filePath(QStringLiteral("tiku/local.png")));
  ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
  QImage(4, 4, QImage::Format_RGB32).save(&picture, "PNG");
  picture.close();
  browser.setSource(QUrl::fromLocalFile(bankDir.filePath(QStringLiteral("tiku/5001.html"))));
  // Links are neither followed inside the browser nor opened externally.
  EXPECT_FALSE(browser.openLinks());
  EXPECT_FALSE(browser.openExternalLinks());
  struct Case {
    const char* name;
    bool loads;
  };
  QFile broken(bankDir.filePath(QStringLiteral("tiku/broken.png")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImage(64, 64, QImage::Format_RGB32).save(&buffer, "PNG");
  // Only the first half of a valid PNG is written, so the file is there but cannot be decoded.
  broken.write(png.left(png.size() / 2));
  broken.close();
  QFile large(bankDir.filePath(QStringLiteral("tiku/large.png")));
  ASSERT_TRUE(large.open(QIODevice::WriteOnly));
  QImage(1600, 1200, QImage::Format_RGB32).save(&large, "PNG");
  large.close();
  // Remote schemes of any kind give nothing back. A local file that cannot be decoded gives
  // nothing. A local 1600 x 1200 picture does load.
  for (const Case& c : {Case{"http://remote.test/x.png", false}, Case{"https://remote.test/x.png", false},
                        Case{"ftp://remote.test/x.png", false}, Case{"local.png", true}, Case{"broken.png", false},
                        Case{"large.png", true}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(browser.loadResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(c.name))).isValid(), c.loads);
  }
  const QImage shown = browser.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("large.png"))).value<QImage>();
  // The 1200-pixel-high picture comes back at most 160 high.
  EXPECT_LE(shown.height(), 160) << "a page's picture is shown small, the explanation below it in sight";
}

// The page repeats the question above its explanation; it opens at the explanation, or at its
// top when it has no such heading.
TEST_F(PracticeWindowTest, TheExplanationPageOpensAtItsExplanation) {
  struct Case {
    const char* name;
    const char* heading;
    bool scrolled;
  };
  QString repeated;
  // Sixty repeated paragraphs push the closing heading well below a viewport 200 pixels high.
  for (int i = 0; i < 60; ++i) repeated += QStringLiteral("<p>题干与选项 %1</p>").arg(i);
  for (const Case& c : {Case{"with the heading", "解析", true}, Case{"without it", "说明", false}}) {
    SCOPED_TRACE(c.name);
    QFile page(bankDir.filePath(QStringLiteral("tiku/long.html")));
    // Truncate is used because the second case rewrites the same file.
    ASSERT_TRUE(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Both pages open with the same h1, so only the h2's text decides whether the page scrolls.
    page.write((QStringLiteral("<html><body><h1>试题解析</h1>") + repeated + QStringLiteral("<h2>") +
                QString::fromUtf8(c.heading) + QStringLiteral("</h2><p>本题的解释。</p></body></html>"))
                   .toUtf8());
    page.close();
    ui::ExplanationBrowser browser;
    browser.resize(400, 200);
    browser.show();
    browser.setSource(QUrl::fromLocalFile(page.fileName()));
    const int top = browser.verticalScrollBar()->value();
    EXPECT_EQ(top > 0, c.scrolled);
    if (c.scrolled) {
      const QTextCursor explanation = browser.document()->find(QStringLiteral("本题的解释"));
      const QRectF place = browser.document()->documentLayout()->blockBoundingRect(explanation.block());
      // The explanation block's top, measured from the scrolled position, lies inside the
      // viewport.
      EXPECT_LT(place.top() - top, browser.viewport()->height()) << "the explanation is in sight";
    }
  }
}

TEST_F(PracticeWindowTest, TheSwitchesAreKeptInTheRecords) {
  open();
  EXPECT_FALSE(find<QCheckBox>("officialRules")->isChecked());
  practiseInOrderFrom(1);
  EXPECT_TRUE(find<QCheckBox>("practiceAutoAdvance")->isChecked()) << "on unless switched off";
  EXPECT_FALSE(find<QCheckBox>("memorise")->isChecked());
  find<QCheckBox>("practiceAutoAdvance")->setChecked(false);
  find<QCheckBox>("memorise")->setChecked(true);
  find<QCheckBox>("officialRules")->setChecked(true);
  // Each checkbox writes its setting to the store as soon as it changes, as 0 or 1.
  EXPECT_EQ(store->setting(records::Setting::AutoAdvance), 0);
  EXPECT_EQ(store->setting(records::Setting::Memorise), 1);
  EXPECT_EQ(store->setting(records::Setting::OfficialRules), 1);
  // The reopened window shares the same store and reads the switches back from it.
  open();
  EXPECT_TRUE(find<QCheckBox>("officialRules")->isChecked());
  EXPECT_TRUE(window->officialRules());
  practiseInOrderFrom(1);
  EXPECT_FALSE(find<QCheckBox>("practiceAutoAdvance")->isChecked());
  EXPECT_TRUE(find<QCheckBox>("memorise")->isChecked());
  EXPECT_TRUE(session().options().memorise);
}

// WCAG's contrast ratio of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a) + 0.05;
  const double lb = luminance(b) + 0.05;
  return la > lb ? la / lb : lb / la;
}

// 夜间模式: switched on, the window is dark, the green and red rows and the verdict keep their
// contrast, and the choice is kept; the exam's colours (the program's palette) stay as they were.
TEST_F(PracticeWindowTest, NightLookIsDarkReadableAndKept) {
  open();
  auto* night = find<QCheckBox>("nightLook");
  EXPECT_FALSE(night->isChecked()) << "the desktop is light";
  EXPECT_FALSE(ui::isDark(window->palette()));
  store->setSetting(records::Setting::AutoAdvance, 0);
  practiseInOrderFrom(1);
  key(Qt::Key_N);  // wrong: row 1 right, row 2 wrong
  // The program's palette is saved so that, with the switch both on and off, the test can show
  // that only the practice window changed.
  const QPalette desktopPalette = QApplication::palette();
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    night->setChecked(on);
    EXPECT_EQ(store->setting(records::Setting::NightLook), on ? 1 : 0);
    EXPECT_EQ(ui::isDark(window->palette()), on);
    for (const std::int32_t k : {1, 2}) {
      const QPalette rowColours = row(k)->palette();
      // 4.5 is the smallest contrast accepted between each marked row's text and its background,
      // in either look.
      EXPECT_GE(contrast(rowColours.color(QPalette::WindowText), rowColours.color(QPalette::Window)), 4.5) << k;
      EXPECT_EQ(rowColours.color(QPalette::Window).lightness() < 128, on) << k;
    }
    const QColor verdict = find<QLabel>("practiceVerdict")->palette().color(QPalette::WindowText);
    EXPECT_GE(contrast(verdict, window->palette().color(QPalette::Window)), 4.5) << verdict.name().toStdString();
    EXPECT_EQ(QApplication::palette(), desktopPalette) << "the exam window's palette is the program's";
    EXPECT_FALSE(ui::isDark(window->findChild<ui::ExplanationBrowser*>()->palette()))
        << "a page keeps the paper its colours were written for";
  }
  // Switched on again before reopening, so the reopened window must read the stored 1.
  night->setChecked(true);
  open();
  EXPECT_TRUE(find<QCheckBox>("nightLook")->isChecked()) << "kept in the records";
  EXPECT_TRUE(ui::isDark(window->palette()));
}

// Until the candidate chooses, 夜间模式 is the desktop's: on where its palette is dark, and it
// follows the palette as it changes.
TEST_F(PracticeWindowTest, NightLookFollowsADarkDesktopUntilChosen) {
  // The application palette is shared by every test in the process; the last line puts the light
  // palette back.
  const QPalette light = QApplication::palette();
  QApplication::setPalette(ui::nightPalette());
  open();
  EXPECT_TRUE(find<QCheckBox>("nightLook")->isChecked());
  QApplication::setPalette(light);
  EXPECT_FALSE(find<QCheckBox>("nightLook")->isChecked());
  EXPECT_FALSE(ui::isDark(window->palette()));
  // Once the candidate ticks the box, desktop palette changes no longer move it, whether the box
  // was set on or off.
  find<QCheckBox>("nightLook")->setChecked(true);
  QApplication::setPalette(ui::nightPalette());
  QApplication::setPalette(light);
  EXPECT_TRUE(find<QCheckBox>("nightLook")->isChecked()) << "the candidate's choice holds";
  find<QCheckBox>("nightLook")->setChecked(false);
  QApplication::setPalette(ui::nightPalette());
  EXPECT_FALSE(find<QCheckBox>("nightLook")->isChecked());
  EXPECT_FALSE(ui::isDark(window->palette())) << "off on a dark desktop is light";
  QApplication::setPalette(light);
}

// A picture whose drawing is black on nothing gets white paper under it on a dark window.
TEST(NightLookPicture, APictureGetsWhitePaperOnADarkWindow) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark);
    ui::PictureBox box;
    box.resize(40, 40);
    // A plain grey palette stands for a light window.
    box.setPalette(dark ? ui::nightPalette() : QPalette(Qt::gray));
    ui::DecodedPicture transparent;
    transparent.natural = QSize(40, 40);
    transparent.still = QImage(40, 40, QImage::Format_ARGB32);
    // Fully transparent, so without white paper the box's own background shows through.
    transparent.still.fill(Qt::transparent);
    box.setPicture(transparent);
    const QImage shown = box.grab().toImage();
    EXPECT_EQ(shown.pixelColor(20, 20) == QColor(Qt::white), dark);
  }
}

TEST_F(PracticeWindowTest, MemorisingShowsTheAnswerAndRecordsNothing) {
  open();
  // A memorise run shows the correct answer before any answer is given: row 1 is marked right, and
  // the verdict stays hidden.
  click(find<QPushButton>("memoriseInOrder"));
  ASSERT_EQ(session().position(), 1);
  EXPECT_EQ(mark(1), Mark::Right);
  EXPECT_FALSE(find<QLabel>("practiceCorrectAnswer")->isHidden());
  EXPECT_TRUE(find<QLabel>("practiceVerdict")->isHidden());
  // Keys do not answer in this mode: N marks nothing, and the store holds no practice stats.
  key(Qt::Key_N);
  EXPECT_EQ(mark(2), Mark::None);
  EXPECT_TRUE(store->practiceStats(bankName()).empty());
}

// The start page's 背题模式 starts one run in it: 继续练习 afterwards asks again, nothing is kept
// as a switch, and the questions looked at leave the place where practice resumes.
TEST_F(PracticeWindowTest, The背题模式ButtonStartsOneRunAndLeavesThePlace) {
  open();
  store->setSetting(records::Setting::AutoAdvance, 0);
  practiseInOrderFrom(1);
  // Questions 1 and 2 are answered, so practice would resume at question 3.
  key(Qt::Key_Y);
  key(Qt::Key_Right);
  key(Qt::Key_N);
  click(find<QPushButton>("backToStart"));
  const QString place = find<QLabel>("resumeText")->text();
  EXPECT_EQ(place.toStdString(), "从上次停下的第 3 题继续");
  click(find<QPushButton>("memoriseInOrder"));
  EXPECT_TRUE(session().options().memorise);
  EXPECT_TRUE(find<QCheckBox>("memorise")->isChecked());
  // Four moves in the memorise run leave the resume place at 3.
  for (int n = 0; n < 4; ++n) key(Qt::Key_Right);
  click(find<QPushButton>("backToStart"));
  EXPECT_EQ(find<QLabel>("resumeText")->text(), place) << "looking is not practising";
  // The run's memorise switch is not written to the store, unlike when the checkbox is ticked in a
  // normal run.
  EXPECT_EQ(store->setting(records::Setting::Memorise), std::nullopt) << "no lasting switch";
  click(find<QPushButton>("resumeInOrder"));
  EXPECT_FALSE(session().options().memorise);
  EXPECT_FALSE(find<QCheckBox>("memorise")->isChecked());
  EXPECT_EQ(session().position(), 3);
}

TEST_F(PracticeWindowTest, TheStartPageShowsWhatPracticeHasDone) {
  open();
  const auto* figures = find<QLabel>("inOrderFigures");
  EXPECT_TRUE(figures->text().startsWith(QString::fromUtf8("已练 0 / 10 题"))) << figures->text().toStdString();
  store->setSetting(records::Setting::AutoAdvance, 0);
  practiseInOrderFrom(1);
  auto* modes = find<QListWidget>("modes");
  key(Qt::Key_Y);  // right
  key(Qt::Key_Right);
  // Three answers: 1 right, 2 wrong and 3 right, so 3 of 10 are practised and 2 of 3 are right. 2
  // / 3 rounds to 67%.
  key(Qt::Key_Y);  // wrong: 2 is 错
  // The list follows each answer while the run goes on.
  EXPECT_EQ(modes->item(0)->text().toStdString(), "顺序练习　2/10");
  // Mid-run, the book already holds question 2, the one answered wrong.
  EXPECT_EQ(modes->item(static_cast<int>(practice::Entry::Book))->text().toStdString(), "错题本　1");
  key(Qt::Key_Right);
  key(Qt::Key_Y);  // right
  click(find<QPushButton>("backToStart"));
  EXPECT_EQ(figures->text().toStdString(), "已练 3 / 10 题　正确率 67%（按每题最近一次作答）");
  EXPECT_EQ(figures->toolTip().toStdString(), "共作答 3 次，答对 2 次");
  EXPECT_EQ(find<QProgressBar>("inOrderProgress")->value(), 3);
  EXPECT_EQ(find<QLabel>("resumeText")->text().toStdString(), "从上次停下的第 4 题继续");
  EXPECT_EQ(find<QLabel>("bookFigures")->text().toStdString(), "错题本　1 题");
  EXPECT_EQ(modes->item(0)->text().toStdString(), "顺序练习　3/10");
  EXPECT_EQ(modes->item(5)->text().toStdString(), "错题本　1");
  auto* chapters = find<QTableWidget>("chapters");
  ASSERT_EQ(chapters->rowCount(), 2);
  // 判断章's four judgements hold all three answers, at 67%. 选择章's six questions have none, shown as
  // "—" in place of a percentage.
  const char* expected[2][4] = {{"判断章", "4", "3", "67%"}, {"选择章", "6", "0", "—"}};
  for (int r = 0; r < 2; ++r) {
    for (int col = 0; col < 4; ++col) EXPECT_EQ(chapters->item(r, col)->text().toStdString(), expected[r][col]) << r << col;
  }
  click(find<QPushButton>("resumeInOrder"));
  EXPECT_EQ(session().position(), 4);
}

TEST_F(PracticeWindowTest, TheBookRuleIsSetOnTheStartPage) {
  open();
  auto* spin = find<QSpinBox>("leaveAfter");
  // The default is 2, with a range of 1 to 5; each change is saved to the store at once.
  EXPECT_EQ(spin->value(), 2);
  EXPECT_EQ(spin->minimum(), 1);
  EXPECT_EQ(spin->maximum(), 5);
  spin->setValue(4);
  EXPECT_EQ(store->bookLeaveAfter(), 4);
  spin->setValue(2);
  // 2 is 错: wrong once, then right once, it stays in the book until the rule asks for one.
  store->setSetting(records::Setting::AutoAdvance, 0);
  practiseInOrderFrom(2);
  key(Qt::Key_Y);
  click(find<QPushButton>("backToStart"));
  practiseInOrderFrom(2);
  // With two right answers needed to leave the book, one wrong answer and then one right answer
  // keep question 2 in it.
  key(Qt::Key_N);
  click(find<QPushButton>("backToStart"));
  EXPECT_EQ(find<QLabel>("bookFigures")->text().toStdString(), "错题本　1 题");
  // Lowering the rule to 1 takes the question out at once; the start page's figure and the mode
  // list both update without a new run.
  spin->setValue(1);
  EXPECT_EQ(find<QLabel>("bookFigures")->text().toStdString(), "错题本　0 题");
  EXPECT_EQ(find<QListWidget>("modes")->item(static_cast<int>(practice::Entry::Book))->text().toStdString(), "错题本　0");
}

TEST_F(PracticeWindowTest, AChapterRunHoldsTheChaptersQuestions) {
  open();
  auto* chapters = find<QTableWidget>("chapters");
  // Row 1 is 选择章. The activation signal is emitted directly, as a double click or Enter would.
  chapters->setCurrentCell(1, 0);
  emit chapters->cellActivated(1, 0);
  ASSERT_EQ(session().count(), 6);
  EXPECT_EQ(session().current()->id, 101);
  EXPECT_TRUE(find<QLabel>("practiceHeading")->text().startsWith(QString::fromUtf8("选择章")));
  // Left on its third question, answered: the chapter goes on at its fourth.
  key(Qt::Key_Right);
  key(Qt::Key_Right);
  // Position 3 of the chapter is id 103, whose answer is D, so B answers it wrong; the place moves
  // on whether the answer is right or not.
  key(Qt::Key_B);
  key(Qt::Key_Escape);
  emit chapters->cellActivated(1, 0);
  // Coming back resumes one past the last question answered: position 4, id 104.
  EXPECT_EQ(session().position(), 4);
  EXPECT_EQ(session().current()->id, 104);
}

TEST_F(PracticeWindowTest, ReadAloudAndZoomWorkByKey) {
  open();
  practiseInOrderFrom(5);
  key(Qt::Key_R);
  // R reads the question once, with the session's read-aloud text.
  ASSERT_EQ(speech.spoken.size(), 1u);
  EXPECT_EQ(speech.spoken.back(), session().readAloudText());
  auto* question = find<QLabel>("practiceQuestion");
  const qreal size = question->font().pointSizeF();
  key(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_GT(question->font().pointSizeF(), size);
  // One Ctrl+Plus step goes from 100 to 125, and Ctrl+0 restores the first font size.
  EXPECT_EQ(window->questionPage().zoom(), 125);
  key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(question->font().pointSizeF(), size);
}

// Every control the candidate can reach has a Chinese name for a screen reader.
TEST_F(PracticeWindowTest, EveryControlHasAChineseName) {
  open();
  const auto check = [this] {
    for (QWidget* w : window->findChildren<QWidget*>()) {
      // Only widgets that are visible and can take focus are checked, and a name passes if it has
      // at least one CJK unified ideograph.
      if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus) continue;
      QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(w);
      ASSERT_NE(reader, nullptr);
      const QString name = reader->text(QAccessible::Name);
      bool chinese = false;
      for (const QChar c : name) chinese = chinese || (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF);
      EXPECT_TRUE(chinese) << w->metaObject()->className() << " " << w->objectName().toStdString() << " is called '"
                           << name.toStdString() << "'";
    }
  };
  check();
  // Checked again on a multiple choice with a box ticked, where the option boxes and the confirm
  // button are shown.
  practiseInOrderFrom(9);
  key(Qt::Key_A);
  check();
}

// The heading says what kind of question is on show, beside its number.
TEST_F(PracticeWindowTest, TheHeadingNamesTheQuestionsType) {
  open();
  const std::pair<std::int32_t, const char*> cases[] = {{1, "判断题"}, {5, "单选题"}, {9, "多选题"}};
  for (const auto& [position, type] : cases) {
    practiseInOrderFrom(position);
    EXPECT_EQ(find<QLabel>("practiceHeading")->text().toStdString(),
              "顺序练习　第 " + std::to_string(position) + " / 10 题　" + type);
    click(find<QPushButton>("backToStart"));
  }
}

// Each question is announced as it shows, by →, by a key that answers and by the move after a
// right answer; each verdict with the correct answer; and the focus follows the option answered.
TEST_F(PracticeWindowTest, AScreenReaderHearsEachQuestionAndEachVerdict) {
  // Records the accessibility announcements the window makes; reader.last() gives the latest one.
  uitest::HeardNotifications reader;
  open();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const auto lastHeard = [&] { return reader.last(); };
  // A verdict given at once after a move comes with the question, after it.
  const auto endsWith = [&](const std::string& end) {
    const std::string heard = lastHeard();
    return heard.size() >= end.size() && heard.compare(heard.size() - end.size(), end.size(), end) == 0;
  };
  // With auto-advance on, a right answer leads to a move, which is announced too.
  store->setSetting(records::Setting::AutoAdvance, 1);
  practiseInOrderFrom(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return lastHeard() == session().readAloudText(); })) << lastHeard();
  EXPECT_NE(lastHeard().find("第1题，判断题"), std::string::npos) << lastHeard();
  EXPECT_NE(lastHeard().find("第1题的选项1"), std::string::npos) << lastHeard();
  key(Qt::Key_Right);
  EXPECT_TRUE(QTest::qWaitFor([&] { return lastHeard() == session().readAloudText(); })) << lastHeard();
  key(Qt::Key_Y);  // 2 is 错
  EXPECT_TRUE(QTest::qWaitFor([&] { return lastHeard() == std::string("回答错误，正确答案：错"); })) << lastHeard();
  // Y on question 2 chooses 对, so the focus goes to row 1.
  EXPECT_EQ(QApplication::focusWidget(), row(1));
  key(Qt::Key_Right);
  key(Qt::Key_Y);  // 3 is 对: on to 4 after a moment
  // The verdict can be followed by more of the same announcement, so only its end is matched.
  EXPECT_TRUE(QTest::qWaitFor([&] { return endsWith("回答正确，正确答案：对"); })) << lastHeard();
  EXPECT_TRUE(QTest::qWaitFor([&] { return session().position() == 4; }, 5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return lastHeard() == session().readAloudText(); })) << lastHeard();
  EXPECT_NE(lastHeard().find("第4题，判断题"), std::string::npos) << lastHeard();
  // Back to a judged question: the question, then its verdict, as one announcement.
  const std::size_t before = reader.names.size();
  key(Qt::Key_Left);
  key(Qt::Key_Left);
  // Two Left presses land on question 2, judged wrong, and the question text and the verdict,
  // joined by a full-width space, come as a single announcement.
  EXPECT_TRUE(QTest::qWaitFor([&] { return lastHeard() == session().readAloudText() + "　回答错误，正确答案：错"; })) << lastHeard();
  EXPECT_EQ(reader.names.size(), before + 1) << "two quick moves are one announcement";
  // A key answer on a single choice puts the focus on the option it chose.
  for (int i = 0; i < 3; ++i) key(Qt::Key_Right);
  ASSERT_EQ(session().position(), 5);
  key(Qt::Key_D);
  // D picks the fourth option of id 101, whose answer is B.
  EXPECT_EQ(QApplication::focusWidget(), row(4));
  EXPECT_TRUE(QTest::qWaitFor([&] { return endsWith("。　回答错误，正确答案：B"); })) << lastHeard();
}

// The whole window zooms alike: every option row after marks come and go, the marks of the
// radios and boxes, the list on the left and the status line; and the zoom is kept for the next
// time the window opens.
TEST_F(PracticeWindowTest, ZoomScalesTheWholeWindowAndIsKept) {
  open();
  store->setSetting(records::Setting::AutoAdvance, 0);
  practiseInOrderFrom(5);
  // Four steps of 25 go from 100 to 200.
  for (int i = 0; i < 4; ++i) key(Qt::Key_Plus, Qt::ControlModifier);
  ASSERT_EQ(window->questionPage().zoom(), 200);
  const qreal base = QApplication::font().pointSizeF();
  // The style's indicator sizes at zoom 100, which are doubled at 200.
  const int mark = QApplication::style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
  const int box = QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth);
  const auto everythingAtDouble = [&](const char* when) {
    SCOPED_TRACE(when);
    for (std::int32_t k = 1; k <= 4; ++k) {
      ASSERT_NE(row(k), nullptr);
      EXPECT_EQ(row(k)->font().pointSizeF(), base * 2) << "row " << k;
      const bool radio = qobject_cast<QRadioButton*>(row(k)) != nullptr;
      const auto metric = radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth;
      EXPECT_EQ(row(k)->style()->pixelMetric(metric, nullptr, row(k)), (radio ? mark : box) * 2) << "row " << k;
    }
    EXPECT_EQ(find<QCheckBox>("practiceAutoAdvance")->style()->pixelMetric(QStyle::PM_IndicatorWidth), box * 2);
    EXPECT_EQ(find<QListWidget>("modes")->font().pointSizeF(), base * 2);
    EXPECT_EQ(find<QLabel>("practiceStatus")->font().pointSizeF(), base * 2);
    // The question text stays 1.3 times the zoomed base size.
    EXPECT_EQ(find<QLabel>("practiceQuestion")->font().pointSizeF(), base * 2 * 1.3);
  };
  key(Qt::Key_D);  // wrong: rows B and D marked
  everythingAtDouble("marked");
  key(Qt::Key_Right);
  key(Qt::Key_A);
  key(Qt::Key_Right);
  everythingAtDouble("a few questions on");
  // Out and back in again, so the zoom ends at 200 once more.
  key(Qt::Key_Minus, Qt::ControlModifier);
  key(Qt::Key_Plus, Qt::ControlModifier);
  key(Qt::Key_Left);
  everythingAtDouble("back to a marked question");
  // The zoom is saved in the records, and the reopened window starts at it, list included.
  EXPECT_EQ(store->setting(records::Setting::PracticeZoom), 200);
  open();
  EXPECT_EQ(window->questionPage().zoom(), 200);
  EXPECT_EQ(find<QListWidget>("modes")->font().pointSizeF(), base * 2);
}

// 朗读 says why it cannot read, as the exam's does.
TEST_F(PracticeWindowTest, ReadAloudSaysWhyItIsGrey) {
  // The reason given by the speech availability becomes the greyed button's tooltip.
  speech.setAvailability({false, "没有找到声音设备，不能朗读"});
  open();
  practiseInOrderFrom(1);
  auto* readAloud = find<QPushButton>("practiceReadAloud");
  EXPECT_FALSE(readAloud->isEnabled());
  EXPECT_EQ(readAloud->toolTip().toStdString(), "没有找到声音设备，不能朗读");
  // Availability changing while the window is open enables the button again straight away, and its
  // reason is removed.
  speech.setAvailability({true, {}});
  EXPECT_TRUE(readAloud->isEnabled());
  EXPECT_FALSE(readAloud->toolTip().contains(QString::fromUtf8("不能朗读")));
}

// Tab goes through the start page in reading order and out of the chapter table at once; the
// arrows move inside the table.
TEST_F(PracticeWindowTest, TabGoesThroughTheStartPageInReadingOrder) {
  store->setSetting(records::Setting::AutoAdvance, 0);
  open();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  practiseInOrderFrom(1);
  // The wrong answer puts a question in the book, so 练错题 can take focus and is part of the tab
  // order.
  key(Qt::Key_N);  // wrong: the book has a question, and 练错题 takes the focus
  click(find<QPushButton>("backToStart"));
  auto* resume = find<QPushButton>("resumeInOrder");
  resume->setFocus(Qt::TabFocusReason);
  std::vector<std::string> order;
  // At most 18 presses and 9 names, so a tab order that loops or stalls ends the loop instead of
  // hanging it.
  for (int i = 0; i < 18 && order.size() < 9; ++i) {
    order.push_back(QApplication::focusWidget()->objectName().toStdString());
    key(Qt::Key_Tab);
  }
  const std::vector<std::string> expected = {"resumeInOrder", "inOrderFromStart", "memoriseInOrder",
                                             "chapters",      "topics",           "smartRunSize",
                                             "startSmart",    "leaveAfter",       "practiseBook"};
  EXPECT_EQ(order, expected);
  auto* chapters = find<QTableWidget>("chapters");
  chapters->setFocus(Qt::TabFocusReason);
  chapters->setCurrentCell(0, 0);
  // Inside the chapter table Down moves the current row and keeps the focus.
  key(Qt::Key_Down);
  EXPECT_EQ(chapters->currentRow(), 1);
  EXPECT_EQ(QApplication::focusWidget(), chapters);
}

// G and a number go to that question; K opens the run's answer card, green, red and plain by
// the answers with the words too, where the arrows and Enter go to a question.
TEST_F(PracticeWindowTest, TheNumberBoxAndTheAnswerCardMoveAroundTheRun) {
  store->setSetting(records::Setting::AutoAdvance, 0);
  open();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  practiseInOrderFrom(1);
  key(Qt::Key_Y);  // 1 is 对: right
  key(Qt::Key_Right);
  key(Qt::Key_Y);  // 2 is 错: wrong
  key(Qt::Key_G);
  // G puts the focus in the number box; 7 and Return go to position 7 and give the focus back to
  // the first option.
  ASSERT_EQ(QApplication::focusWidget(), find<QLineEdit>("practiceJump"));
  key(Qt::Key_7);
  key(Qt::Key_Return);
  EXPECT_EQ(session().position(), 7);
  EXPECT_EQ(QApplication::focusWidget(), row(1));
  key(Qt::Key_G);
  key(Qt::Key_9);
  key(Qt::Key_9);
  key(Qt::Key_Return);
  // 99 is past the last question, so the move is ignored.
  EXPECT_EQ(session().position(), 7) << "no question 99";

  key(Qt::Key_K);
  auto* card = find<QListWidget>("practiceCard");
  ASSERT_TRUE(card->isVisible());
  ASSERT_EQ(card->count(), 10);
  EXPECT_EQ(QApplication::focusWidget(), card);
  // The card's rows count from 0, so position 7 is row 6.
  EXPECT_EQ(card->currentRow(), 6);
  const char* texts[] = {"1 ✓", "2 ✗", "3"};
  const char* words[] = {"第1题，答对", "第2题，答错", "第3题，未答"};
  const QColor colours[] = {QColor(0xdc, 0xf2, 0xdc), QColor(0xfa, 0xdc, 0xdc), QColor()};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(card->item(i)->text().toStdString(), texts[i]);
    EXPECT_EQ(card->item(i)->data(Qt::AccessibleTextRole).toString().toStdString(), words[i]);
    // An unanswered item keeps the default brush colour.
    EXPECT_EQ(card->item(i)->background().color(), colours[i].isValid() ? colours[i] : QBrush().color()) << i;
  }
  key(Qt::Key_Left);
  key(Qt::Key_Left);
  key(Qt::Key_Return);
  // Two Left presses from row 6 reach row 4, and Enter goes to position 5.
  EXPECT_EQ(session().position(), 5);
  // The card follows the answers while it shows.
  key(Qt::Key_B);  // 5 is a single choice whose answer is B
  // While the card shows, the answer updates its item and the current row stays on the question.
  EXPECT_EQ(card->item(4)->text().toStdString(), "5 ✓");
  EXPECT_EQ(card->currentRow(), 4);
  key(Qt::Key_K);
  EXPECT_FALSE(card->isVisible());
}

}  // namespace
