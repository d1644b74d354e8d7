/*
 * Builds the 考试记录 page from Qt widgets and Qt Charts and refills it from a list of past exams.
 * showExams hands the list to showChart, showTable and showSummary, and each rebuilds its part
 * from scratch. The table keeps each exam's id in the date cell's UserRole data; askReview reads
 * it back and emits reviewAsked. askClear asks the Desktop first and emits clearAsked only on
 * confirmation; the page itself deletes nothing.
 */
#include "ui/exam_records_page.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPen>
#include <QPushButton>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "exam/countdown_text.h"
#include "exam/texts.h"
#include "ui/designed_control.h"
#include "ui/desktop.h"
#include "ui/knowledge_panel.h"
#include "ui/night_look.h"

namespace ui {
namespace {

const QColor kScoreColour(0x2a, 0x5c, 0xc4);
const QColor kPassLineColour(0xd0, 0x40, 0x40);

// The score axis starts at 60, or lower, at the ten below a score under 60.
constexpr int kChartFloor = 60;

// Selectable but not editable: the flags leave out ItemIsEditable, on top of the table's
// NoEditTriggers.
QTableWidgetItem* cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}

// QDateTime converts the seconds into local time, shown to the minute.
QString dateText(std::int64_t unixSeconds) {
  return QDateTime::fromSecsSinceEpoch(unixSeconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Each call makes a new series without a parent; the chart takes ownership once addSeries is
// called.
QLineSeries* series(const QString& name, const QColor& colour, Qt::PenStyle style) {
  auto* line = new QLineSeries;
  line->setName(name);
  QPen pen(colour);
  pen.setWidth(2);
  pen.setStyle(style);
  line->setPen(pen);
  return line;
}

// What the chart shows, for a screen reader, which cannot see the line.
QString chartDescription(const std::vector<practice::PastExam>& exams) {
  if (exams.empty()) return QStringLiteral("还没有模拟考试成绩");
  // The early return keeps the range non-empty. On equal scores minmax_element gives the first
  // lowest and the last highest. Scores 80, 95, 70 read: 3 exams, latest 70, highest 95, lowest
  // 70.
  const auto [lowest, highest] = std::minmax_element(
      exams.begin(), exams.end(), [](const auto& a, const auto& b) { return a.score < b.score; });
  return QStringLiteral("共 %1 次模拟考试，最近一次 %2 分，最高 %3 分，最低 %4 分；合格线 %5 分")
      .arg(exams.size())
      .arg(exams.back().score)
      .arg(highest->score)
      .arg(lowest->score)
      .arg(exam::kPassMark);
}

}  // namespace

// The layout stacks the chart (stretch 3), the knowledge panel, the table (stretch 2) and the
// button row, which ends with the summary on the right.
ExamRecordsPage::ExamRecordsPage(Desktop& desktop, QWidget* parent) : QWidget(parent), desktop_(desktop) {
  chart_ = new QChart;
  chart_->setTitle(QStringLiteral("成绩走势"));
  chart_->setAnimationOptions(QChart::NoAnimation);
  chart_->legend()->setAlignment(Qt::AlignBottom);
  chartView_ = new QChartView(chart_, this);
  chartView_->setRenderHint(QPainter::Antialiasing);
  chartView_->setMinimumHeight(220);
  chartView_->setAccessibleName(QStringLiteral("成绩走势图"));
  // A picture, not a control: Tab goes from the table to the buttons, and a screen reader finds
  // the chart with its description as it reads the page. Its drawing surface would otherwise
  // offer the focus unnamed.
  chartView_->setFocusPolicy(Qt::NoFocus);
  chartView_->viewport()->setFocusPolicy(Qt::NoFocus);

  knowledge_ = new KnowledgePanel(this);
  summary_ = new QLabel(this);

  // The Review column's header has no visible text; an accessible name is given to it through
  // AccessibleTextRole.
  table_ = new QTableWidget(0, ColumnCount, this);
  table_->setHorizontalHeaderLabels({QStringLiteral("日期"), QStringLiteral("科目"), QStringLiteral("得分"),
                                     QStringLiteral("结果"), QStringLiteral("用时"), QString()});
  table_->horizontalHeaderItem(Review)->setData(Qt::AccessibleTextRole, QStringLiteral("查看试卷"));
  table_->setAccessibleName(QStringLiteral("考试记录"));
  table_->setAccessibleDescription(QStringLiteral("每行一次模拟考试，最新的在上；按回车或双击查看试卷"));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  // Fixed sizes: measuring a thousand rows' contents would cost more than drawing them.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // The date column fits its text, and the other columns share the remaining width.
  table_->horizontalHeader()->setSectionResizeMode(Date, QHeaderView::ResizeToContents);
  // Tab leaves the table instead of moving from cell to cell.
  table_->setTabKeyNavigation(false);

  review_ = new QPushButton(QStringLiteral("查看试卷"), this);
  review_->setAccessibleName(QStringLiteral("查看试卷"));
  review_->setAccessibleDescription(QStringLiteral("重新打开所选考试的试卷和作答"));
  clear_ = new QPushButton(QStringLiteral("清除记录…"), this);
  clear_->setAccessibleName(QStringLiteral("清除记录"));
  clear_->setAccessibleDescription(QStringLiteral("删除本题库的全部考试记录"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(review_);
  buttons->addWidget(clear_);
  buttons->addStretch();
  buttons->addWidget(summary_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(chartView_, 3);
  layout->addWidget(knowledge_);
  layout->addWidget(table_, 2);
  layout->addLayout(buttons);

  // activated covers Enter and a double click; a single click reviews only in the Review column,
  // and elsewhere it just selects the row.
  connect(table_, &QTableWidget::activated, this, [this](const QModelIndex& index) { askReview(index.row()); });
  connect(table_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    if (column == Review) askReview(row);
  });
  // With no current row, currentRow is -1; askReview then finds no item and does nothing.
  connect(review_, &QPushButton::clicked, this, [this] { askReview(table_->currentRow()); });
  connect(clear_, &QPushButton::clicked, this, &ExamRecordsPage::askClear);
  // Starts in the empty state, with both buttons disabled.
  showExams({}, {});
}

void ExamRecordsPage::showExams(const std::vector<practice::PastExam>& exams, const std::string& subjectName) {
  showChart(exams);
  showTable(exams, qtext(subjectName));
  showSummary(exams);
}

void ExamRecordsPage::showChart(const std::vector<practice::PastExam>& exams) {
  // removeAllSeries deletes the old series as well.
  chart_->removeAllSeries();
  // The theme first: it recolours whatever the chart holds.
  chart_->setTheme(isDark(palette()) ? QChart::ChartThemeDark : QChart::ChartThemeLight);
  for (QAbstractAxis* axis : chart_->axes()) {
    // removeAxis hands the axis back to the caller, so it is deleted here; otherwise every refresh
    // would pile up two more axes.
    chart_->removeAxis(axis);
    delete axis;
  }
  QLineSeries* scores = series(QStringLiteral("得分"), kScoreColour, Qt::SolidLine);
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(exams.size()));
  int lowest = kChartFloor;
  for (std::size_t i = 0; i < exams.size(); ++i) {
    points.append(QPointF(static_cast<double>(i + 1), exams[i].score));
    // Integer division floors to the ten: a score of 47 gives 40, so the axis starts at 40; scores
    // of 60 and above leave it at 60.
    lowest = std::min(lowest, exams[i].score / 10 * 10);
  }
  scores->replace(points);
  // At least 2, so the x range and the pass line never shrink to one point: with no exams or one
  // exam the range is 1 to 2.
  const double last = std::max<double>(2, static_cast<double>(exams.size()));
  QLineSeries* passLine =
      series(QStringLiteral("合格线 %1 分").arg(exam::kPassMark), kPassLineColour, Qt::DashLine);
  passLine->append(1, exam::kPassMark);
  passLine->append(last, exam::kPassMark);
  chart_->addSeries(passLine);
  chart_->addSeries(scores);

  auto* x = new QValueAxis;
  x->setRange(1, last);
  x->setLabelFormat(QStringLiteral("%d"));
  x->setTickType(QValueAxis::TicksDynamic);
  x->setTickAnchor(1);
  // About ten tick steps at most: with 25 exams, (25 − 1) / 10 = 2.4 rounds up to 3, giving ticks
  // at 1, 4, 7 and so on.
  x->setTickInterval(std::max(1.0, std::ceil((last - 1) / 10)));
  x->setTitleText(QStringLiteral("第几次考试"));
  auto* y = new QValueAxis;
  y->setRange(lowest, 100);
  y->setLabelFormat(QStringLiteral("%d"));
  y->setTickType(QValueAxis::TicksDynamic);
  // Anchored at 0 with a step of 10, the ticks fall on multiples of ten, whatever lowest is.
  y->setTickAnchor(0);
  y->setTickInterval(10);
  y->setTitleText(QStringLiteral("分数"));
  chart_->addAxis(x, Qt::AlignBottom);
  chart_->addAxis(y, Qt::AlignLeft);
  // The axes must already be in the chart before a series can attach to them.
  for (QLineSeries* line : {passLine, scores}) {
    line->attachAxis(x);
    line->attachAxis(y);
  }
  chartView_->setAccessibleDescription(chartDescription(exams));
}

void ExamRecordsPage::showTable(const std::vector<practice::PastExam>& exams, const QString& subjectName) {
  // Painting stays off while every row is refilled, and comes back on once the table is full.
  table_->setUpdatesEnabled(false);
  table_->clearContents();
  table_->setRowCount(static_cast<int>(exams.size()));
  int row = 0;
  // Walks the exams backwards, so that row 0 holds exams.back(), the newest.
  for (auto exam = exams.rbegin(); exam != exams.rend(); ++exam, ++row) {
    QTableWidgetItem* date = cell(dateText(exam->handedInAt));
    // askReview reads this id back to name the exam.
    date->setData(Qt::UserRole, QVariant::fromValue<qint64>(exam->id));
    table_->setItem(row, Date, date);
    table_->setItem(row, Subject, cell(subjectName));
    table_->setItem(row, Score, cell(QString::number(exam->score)));
    table_->setItem(row, Result, cell(exam->passed ? QStringLiteral("合格") : QStringLiteral("不合格")));
    table_->setItem(row, TimeUsed, cell(qtext(exam::paddedMinutesSeconds(exam->secondsUsed))));
    QTableWidgetItem* review = cell(QStringLiteral("查看试卷"));
    // The link colour is read now, so a palette change shows only after the next showExams.
    review->setForeground(palette().color(QPalette::Link));
    table_->setItem(row, Review, review);
  }
  // Selects the newest exam, so that the 查看试卷 button has a row to act on.
  if (!exams.empty()) table_->setCurrentCell(0, Date);
  table_->setUpdatesEnabled(true);
  review_->setEnabled(!exams.empty());
  clear_->setEnabled(!exams.empty());
}

void ExamRecordsPage::showSummary(const std::vector<practice::PastExam>& exams) {
  // Scores 80, 95 and 70 give a total of 245, shown as an average of 81.7; with no exams the label
  // is left empty.
  std::vector<std::int32_t> scores;
  for (const practice::PastExam& exam : exams) scores.push_back(exam.score);
  QString summary;
  if (!exams.empty()) {
    double total = 0;
    for (const std::int32_t score : scores) total += score;
    summary = QStringLiteral("%1 次模拟考试，平均 %2 分")
                  .arg(exams.size())
                  .arg(QString::number(total / static_cast<double>(exams.size()), 'f', 1));
  }
  summary_->setText(summary);
  summary_->setAccessibleName(summary);
}

void ExamRecordsPage::askReview(int row) {
  // item gives null for -1 or a row out of range, so nothing is emitted.
  const QTableWidgetItem* date = table_->item(row, Date);
  if (date == nullptr) return;
  emit reviewAsked(date->data(Qt::UserRole).toLongLong());
}

// 取消 is the default: Return, Escape and closing the box keep the exams.
void ExamRecordsPage::askClear() {
  // The count shown is the table's row count, one row per exam on show.
  const QString question = QStringLiteral("删除本题库的全部 %1 次考试记录？删除后不能恢复。错题本和收藏不受影响。")
                               .arg(table_->rowCount());
  // Only 删除 makes askToProceed return true; deleting the exams and refreshing the page are left to
  // the owner.
  if (desktop_.askToProceed(question.toStdString(), "清除记录", "取消", "删除")) emit clearAsked();
}

}  // namespace ui
