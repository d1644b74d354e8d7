// The page 考试记录 on exams made in the test: the table newest first, the chart of the scores
// against the dashed pass line, 预计通过率 with its verdict, the ways a row asks for its review, and
// 清除记录 through its real confirmation box.

#include "ui/exam_records_page.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>
#include <functional>
#include <vector>

#include "practice/knowledge_report.h"
#include "ui/knowledge_panel.h"
#include "ui/qt_desktop.h"

namespace {

using ui::ExamRecordsPage;

// 2026-12-10 19:42:00 UTC; the tests run with TZ=UTC.
constexpr std::int64_t kDay = 1'796'931'720;

// Builds one past exam. `passed` is derived as a score of at least 90, so 88 shows 不合格 and 94
// shows 合格 in the table.
practice::PastExam exam(std::int64_t id, std::int64_t at, std::int32_t score, std::int64_t secondsUsed) {
  practice::PastExam record;
  record.id = id;
  record.handedInAt = at;
  record.score = score;
  record.passed = score >= 90;
  record.secondsUsed = secondsUsed;
  return record;
}

// Oldest first, as the store gives them; ids out of order so that a row's id is not its place.
std::vector<practice::PastExam> threeExams() {
  // The newest exam is at kDay; the others are 2 days and 1 day earlier, plus 4860 s (1 h 21 min)
  // and 1680 s (28 min). The seconds used, 2412, 2140 and 1865, read as 40:12, 35:40 and 31:05.
  return {exam(17, kDay - 2 * 86400 + 4860, 88, 2412), exam(5, kDay - 86400 + 1680, 94, 2140),
          exam(23, kDay, 98, 1865)};
}

// The page is shown at a fixed size, and the test waits until it is exposed. Otherwise the points
// taken from visualItemRect would not land on real cells.
class ExamRecordsPageTest : public testing::Test {
 public:
  void SetUp() override {
    page.resize(800, 640);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  }
  // findChild returns the first match, so these helpers rely on the page holding one table and one
  // chart view.
  QTableWidget* table() { return page.findChild<QTableWidget*>(); }
  QChart* chart() { return page.findChild<QChartView*>()->chart(); }
  // Buttons are matched by accessible name, not caption. A missing one records a failure and
  // returns null.
  QPushButton* button(const QString& name) {
    for (QPushButton* b : page.findChildren<QPushButton*>())
      if (b->accessibleName() == name) return b;
    ADD_FAILURE() << "no button " << name.toStdString();
    return nullptr;
  }
  // Matches a label's whole text exactly. It returns null when there is none and leaves the
  // assertion to the caller.
  QLabel* labelNamed(const std::string& text) {
    for (QLabel* label : page.findChildren<QLabel*>())
      if (label->text().toStdString() == text) return label;
    return nullptr;
  }
  QString cellText(int row, int column) { return table()->item(row, column)->text(); }
  // Series are matched by name prefix, so a series named 得分 followed by more text still matches.
  // The result is returned as a QLineSeries.
  QLineSeries* seriesNamed(const QString& prefix) {
    for (QAbstractSeries* s : chart()->series())
      if (s->name().startsWith(prefix)) return static_cast<QLineSeries*>(s);
    ADD_FAILURE() << "no series " << prefix.toStdString();
    return nullptr;
  }

  // Members are built in declaration order, so the desktop exists before the page that is built on
  // it.
  ui::QtDesktop desktop;
  ExamRecordsPage page{desktop};
};

TEST_F(ExamRecordsPageTest, TheTableShowsEachExamNewestFirst) {
  // The exams go in oldest first, as the store gives them; the rows must come out newest first.
  page.showExams(threeExams(), "科目一");
  ASSERT_EQ(table()->rowCount(), 3);
  const QStringList expected[] = {
      {"2026-12-10 19:42", "科目一", "98", "合格", "31:05", "查看试卷"},
      {"2026-12-09 20:10", "科目一", "94", "合格", "35:40", "查看试卷"},
      {"2026-12-08 21:03", "科目一", "88", "不合格", "40:12", "查看试卷"},
  };
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < ExamRecordsPage::ColumnCount; ++column) {
      EXPECT_EQ(cellText(row, column), expected[row][column]) << row << "," << column;
      EXPECT_FALSE(table()->item(row, column)->flags() & Qt::ItemIsEditable);
    }
  }
  EXPECT_EQ(table()->currentRow(), 0) << "the newest is where the keys start";
}

TEST_F(ExamRecordsPageTest, TheChartDrawsTheScoresInOrderAgainstADashedPassLine) {
  const struct {
    const char* what;
    std::vector<std::int32_t> scores;
    // The axis floor stays at 60 while every score is at least 60. Otherwise it goes down to reach
    // the lowest score: 43 is shown from 40, and 0 from 0.
    double lowestShown;
  } cases[] = {
      {"one exam", {95}, 60},
      {"scores all above sixty", {72, 88, 91, 100}, 60},
      {"a score under sixty", {95, 43, 91}, 40},
      {"a zero", {0, 90}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<practice::PastExam> exams;
    for (std::size_t i = 0; i < c.scores.size(); ++i)
      exams.push_back(exam(static_cast<std::int64_t>(i + 1), kDay + static_cast<std::int64_t>(i), c.scores[i], 60));
    page.showExams(exams, "科目四");
    ASSERT_EQ(chart()->series().size(), 2);
    QList<QPointF> expected;
    for (std::size_t i = 0; i < c.scores.size(); ++i) expected.append(QPointF(static_cast<double>(i + 1), c.scores[i]));
    EXPECT_EQ(seriesNamed("得分")->points(), expected);
    QLineSeries* pass = seriesNamed("合格线");
    ASSERT_EQ(pass->count(), 2);
    EXPECT_EQ(pass->at(0).y(), 90);
    EXPECT_EQ(pass->at(1).y(), 90);
    EXPECT_EQ(pass->at(0).x(), 1);
    // The pass line runs from x 1 to the number of exams, but never ends before 2. One exam still
    // gets a line from 1 to 2; four exams get a line from 1 to 4.
    EXPECT_EQ(pass->at(1).x(), std::max<double>(2, static_cast<double>(c.scores.size())));
    EXPECT_EQ(pass->pen().style(), Qt::DashLine);
    EXPECT_EQ(seriesNamed("得分")->pen().style(), Qt::SolidLine);
    const auto axes = chart()->axes(Qt::Vertical);
    ASSERT_EQ(axes.size(), 1);
    const auto* y = static_cast<QValueAxis*>(axes[0]);
    EXPECT_EQ(y->min(), c.lowestShown);
    EXPECT_EQ(y->max(), 100);
    // The same page is shown again in each case, so a second showExams must replace the axes, not
    // add to them.
    EXPECT_EQ(chart()->axes(Qt::Horizontal).size(), 1) << "axes are replaced, not added";
    const std::string described = page.findChild<QChartView*>()->accessibleDescription().toStdString();
    const std::int32_t lowest = *std::min_element(c.scores.begin(), c.scores.end());
    const std::int32_t highest = *std::max_element(c.scores.begin(), c.scores.end());
    // The description must carry the count, the last score, the highest and the lowest. For 95,
    // 43, 91 these are 共 3 次, 最近一次 91 分, 最高 95 分 and 最低 43 分.
    for (const std::string& part : {"共 " + std::to_string(c.scores.size()) + " 次",
                                    "最近一次 " + std::to_string(c.scores.back()) + " 分",
                                    "最高 " + std::to_string(highest) + " 分", "最低 " + std::to_string(lowest) + " 分"})
      EXPECT_NE(described.find(part), std::string::npos) << described << " lacks " << part;
  }
}

// The report is the window's; the page shows its figure, basis and verdict as they are, says
// what to practise only while the candidate is not ready, and keeps the scores beside them.
TEST_F(ExamRecordsPageTest, ThePassProbabilityIsShownWithWhatItRestsOnAndTheVerdict) {
  const auto report = [](practice::Verdict verdict, double low, std::vector<std::int32_t> scores) {
    practice::KnowledgeReport r;
    // The estimate holds the verdict, the midpoint of low and 0.95, low, 0.95, and three counts.
    // The texts are produced by the practice functions, so the page is checked against whatever
    // they return, not against fixed wording.
    r.estimate = {verdict, (low + 0.95) / 2, low, 0.95, 412, 179, 31};
    // The 0.09 gain for 数字题 is what shows as +9% in the advice line, which only the not-ready case
    // expects.
    r.best = {{3, "数字题", 20, 0.09}};
    r.figure = practice::figureText(r.estimate);
    r.basis = practice::basisText(r.estimate);
    r.verdict = practice::verdictText(r.estimate, r.best);
    r.lastScores = std::move(scores);
    return r;
  };
  const struct {
    const char* what;
    practice::KnowledgeReport report;
    bool saysNext;
  } cases[] = {
      {"ready", report(practice::Verdict::Ready, 0.85, {94, 92, 91}), false},
      {"not ready", report(practice::Verdict::NotReady, 0.55, {94, 88}), true},
      {"too little to go on", report(practice::Verdict::TooLittle, 0, {}), false},
  };
  // Ready is the first case, so readyColour is set before the later cases compare against it.
  QColor readyColour;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    page.knowledge()->showReport(c.report);
    for (const std::string& text : {c.report.figure, c.report.basis, c.report.verdict})
      ASSERT_NE(labelNamed(text), nullptr) << text;
    EXPECT_EQ(page.knowledge()->scores(), ui::scoresText(c.report.lastScores));
    EXPECT_EQ(page.knowledge()->next().contains(QString::fromUtf8("练好数字题，预计通过率约 +9%")), c.saysNext);
    const QColor colour = labelNamed(c.report.verdict)->palette().color(QPalette::WindowText);
    if (c.report.estimate.verdict == practice::Verdict::Ready) readyColour = colour;
    else EXPECT_NE(colour, readyColour) << "ready and not ready look alike";
  }
  EXPECT_EQ(ui::scoresText({}).toStdString(), "还没有模拟考试成绩。");
}

// Rows are newest first, so row 0 is id 23, row 1 is id 5 and row 2 is id 17. Each case is paired
// with the id its row should ask for.
TEST_F(ExamRecordsPageTest, EveryWayOfChoosingARowAsksForThatExamsReview) {
  const struct {
    const char* what;
    int row;
    std::function<void(ExamRecordsPageTest&, int row)> choose;
    qint64 id;
  } cases[] = {
      {"Enter on the newest", 0,
       [](ExamRecordsPageTest& t, int) { QTest::keyClick(t.table(), Qt::Key_Return); }, 23},
      {"Down and Enter", 1,
       [](ExamRecordsPageTest& t, int) {
         // Down moves from row 0, the current row after showExams, to row 1. Return and Enter must
         // both ask.
         QTest::keyClick(t.table(), Qt::Key_Down);
         QTest::keyClick(t.table(), Qt::Key_Enter);
       },
       5},
      {"a double click", 2,
       [](ExamRecordsPageTest& t, int row) {
         QWidget* viewport = t.table()->viewport();
         const QPoint at = t.table()->visualItemRect(t.table()->item(row, ExamRecordsPage::Score)).center();
         // A single click comes first, as a real double click delivers one. It lands on the score
         // cell, so the one request counted can only come from the double click.
         QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
         QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
       },
       17},
      {"a click on 查看试卷", 1,
       [](ExamRecordsPageTest& t, int row) {
         const QPoint at = t.table()->visualItemRect(t.table()->item(row, ExamRecordsPage::Review)).center();
         QTest::mouseClick(t.table()->viewport(), Qt::LeftButton, {}, at);
       },
       5},
      {"the button on the row chosen", 2,
       [](ExamRecordsPageTest& t, int row) {
         t.table()->setCurrentCell(row, 0);
         t.button("查看试卷")->click();
       },
       17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Showing the exams again puts the current row back at 0 before each way is tried. The spy is
    // created afterwards, so only the choice itself is counted.
    page.showExams(threeExams(), "科目一");
    table()->setFocus();
    QSignalSpy asked(&page, &ExamRecordsPage::reviewAsked);
    c.choose(*this, c.row);
    // Exactly one request is expected, so a way that asks twice fails as well.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0).at(0).toLongLong(), c.id);
  }
}

// Answers the confirmation box, once it is open, by the button with that text.
void answerBox(const QString& buttonText) {
  // Clicking 清除记录 opens the box modally and does not return until the box closes. The answer is
  // therefore queued beforehand on a zero timer, and it runs inside the box's own event loop.
  QTimer::singleShot(0, [buttonText] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    // The box must name the number of records, which is 3 for threeExams.
    EXPECT_NE(box->text().indexOf(QStringLiteral("3 次")), -1) << box->text().toStdString();
    // Escape and Return are not button texts; they are sent as keys, to test the box's defaults.
    if (buttonText == "Escape") {
      QTest::keyClick(box, Qt::Key_Escape);
      return;
    }
    if (buttonText == "Return") {
      QTest::keyClick(box, Qt::Key_Return);
      return;
    }
    for (QAbstractButton* b : box->buttons())
      if (b->text() == buttonText) return b->click();
    ADD_FAILURE() << "no button " << buttonText.toStdString();
    // Rejecting closes the box when no button matched, so the test does not hang.
    box->reject();
  });
}

TEST_F(ExamRecordsPageTest, ClearingAsksFirstAndOnlyAnExplicitYesClears) {
  const struct {
    const char* answer;
    int cleared;
  } cases[] = {{"删除", 1}, {"取消", 0}, {"Escape", 0}, {"Return", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    page.showExams(threeExams(), "科目一");
    QSignalSpy cleared(&page, &ExamRecordsPage::clearAsked);
    answerBox(QString::fromUtf8(c.answer));
    button("清除记录")->click();
    EXPECT_EQ(cleared.size(), c.cleared);
  }
}

TEST_F(ExamRecordsPageTest, WithNoExamsThereIsNothingToOpenOrClear) {
  page.showExams(threeExams(), "科目一");
  EXPECT_TRUE(button("查看试卷")->isEnabled());
  EXPECT_TRUE(button("清除记录")->isEnabled());
  // An empty list must empty the table and the chart, set an empty-state description, and disable
  // both buttons.
  page.showExams({}, "科目一");
  EXPECT_EQ(table()->rowCount(), 0);
  EXPECT_TRUE(seriesNamed("得分")->points().isEmpty());
  EXPECT_EQ(page.findChild<QChartView*>()->accessibleDescription(), QStringLiteral("还没有模拟考试成绩"));
  EXPECT_FALSE(button("查看试卷")->isEnabled());
  EXPECT_FALSE(button("清除记录")->isEnabled());
  QSignalSpy asked(&page, &ExamRecordsPage::reviewAsked);
  table()->setFocus();
  // Return on the empty table must ask for no review.
  QTest::keyClick(table(), Qt::Key_Return);
  EXPECT_TRUE(asked.isEmpty());
}

bool hasChinese(const QString& text) {
  // A name counts as Chinese when any UTF-16 unit is at or above 0x4E00, where the CJK unified
  // ideographs begin, so a name in plain ASCII fails.
  return std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() >= 0x4e00; });
}

// Every object a screen reader is offered that takes the focus, below `from`, but the table's
// cells and headers, whose names are what they show.
void collectFocusable(QAccessibleInterface* from, std::vector<QAccessibleInterface*>& found) {
  for (int i = 0; i < from->childCount(); ++i) {
    QAccessibleInterface* child = from->child(i);
    if (child == nullptr) continue;
    const QAccessible::Role role = child->role();
    // Skipped cells and headers are not descended into either.
    if (role == QAccessible::Cell || role == QAccessible::ColumnHeader || role == QAccessible::RowHeader) continue;
    // Children are walked whether or not the parent takes the focus.
    if (child->state().focusable) found.push_back(child);
    collectFocusable(child, found);
  }
}

// A screen reader names every control in Chinese, and the chart too.
TEST_F(ExamRecordsPageTest, EveryControlHasAChineseName) {
  page.showExams(threeExams(), "科目一");
  std::vector<QAccessibleInterface*> focusable;
  collectFocusable(QAccessible::queryAccessibleInterface(&page), focusable);
  QStringList names;
  for (QAccessibleInterface* control : focusable) {
    const QString name = control->text(QAccessible::Name);
    EXPECT_TRUE(hasChinese(name)) << "role " << control->role() << " named '" << name.toStdString() << "'";
    names << name;
  }
  std::sort(names.begin(), names.end());
  // The sorted names must be exactly these three, so any extra focusable object fails the test.
  EXPECT_EQ(names, (QStringList{"查看试卷", "清除记录", "考试记录"}));
  QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(page.findChild<QChartView*>());
  EXPECT_EQ(chart->text(QAccessible::Name), QStringLiteral("成绩走势图"));
  EXPECT_TRUE(hasChinese(chart->text(QAccessible::Description)));
  // The column headers as a screen reader finds them among the table's children.
  QAccessibleInterface* examTable = QAccessible::queryAccessibleInterface(table());
  int headers = 0;
  // The headers are counted among the table's children and must match ColumnCount, one per column.
  for (int i = 0; i < examTable->childCount(); ++i) {
    QAccessibleInterface* child = examTable->child(i);
    if (child == nullptr || child->role() != QAccessible::ColumnHeader) continue;
    ++headers;
    EXPECT_TRUE(hasChinese(child->text(QAccessible::Name))) << "column header " << headers;
  }
  EXPECT_EQ(headers, ExamRecordsPage::ColumnCount);
}

}  // namespace
