#include "ui/practice_start_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "practice/readiness.h"
#include "ui/designed_control.h"
#include "ui/night_look.h"

namespace ui {
namespace {

QLabel* label(QWidget* parent, const char* objectName) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(objectName));
  l->setWordWrap(true);
  return l;
}

QPushButton* button(QWidget* parent, const char* objectName, const char* text, const char* description) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(QString::fromLatin1(objectName));
  b->setToolTip(QString::fromUtf8(description));
  return b;
}

QGroupBox* group(QWidget* parent, const char* title) {
  auto* box = new QGroupBox(QString::fromUtf8(title), parent);
  box->setAccessibleName(QString::fromUtf8(title));
  return box;
}

constexpr const char* kChapterColumns[] = {"章节", "题数", "已练", "正确率"};
// What each column counts, for its header's tooltip and a screen reader.
constexpr const char* kChapterColumnMeanings[] = {"章节", "题数", "已练题数", "正确率（按每题最近一次作答）"};

// A screen reader names a figure with what its column counts: "题数：23" rather than a bare number.
QTableWidgetItem* cell(int column, const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  if (column > 0) item->setData(Qt::AccessibleTextRole, QString::fromUtf8(kChapterColumnMeanings[column]) + QString::fromUtf8("：") + text);
  return item;
}

}  // namespace

QString accuracyText(const std::optional<double>& accuracy) {
  if (!accuracy) return QString::fromUtf8("—");
  return QStringLiteral("%1%").arg(static_cast<int>(std::lround(*accuracy * 100)));
}

PracticeStartPage::PracticeStartPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("practiceStart"));
  auto* page = new QVBoxLayout(this);
  page->addWidget(makeInOrder());
  auto* lower = new QHBoxLayout;
  lower->addWidget(makeChapters(), 3);
  auto* right = new QVBoxLayout;
  right->addWidget(makeBook());
  right->addWidget(makeExams());
  right->addStretch();
  lower->addLayout(right, 2);
  page->addLayout(lower, 1);
}

QWidget* PracticeStartPage::makeInOrder() {
  QGroupBox* box = group(this, "顺序练习");
  auto* layout = new QVBoxLayout(box);
  resumeText_ = label(box, "resumeText");
  progress_ = new QProgressBar(box);
  progress_->setObjectName(QStringLiteral("inOrderProgress"));
  progress_->setAccessibleName(QString::fromUtf8("顺序练习进度"));
  progress_->setTextVisible(false);
  progressText_ = label(box, "inOrderFigures");
  resume_ = button(box, "resumeInOrder", "继续练习", "从上次停下的题目继续顺序练习（Enter）");
  resume_->setDefault(true);
  fromStart_ = button(box, "inOrderFromStart", "从头开始", "从第 1 题开始顺序练习");
  memorise_ = button(box, "memoriseInOrder", "背题模式", "按顺序看每题的正确答案和题解，不作答");
  connect(resume_, &QAbstractButton::clicked, this, [this] { emit inOrderWanted(false, false); });
  connect(fromStart_, &QAbstractButton::clicked, this, [this] { emit inOrderWanted(true, false); });
  connect(memorise_, &QAbstractButton::clicked, this, [this] { emit inOrderWanted(false, true); });
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {resume_, fromStart_, memorise_}) buttons->addWidget(b);
  buttons->addStretch();
  layout->addWidget(resumeText_);
  layout->addWidget(progress_);
  layout->addWidget(progressText_);
  layout->addLayout(buttons);
  return box;
}

QWidget* PracticeStartPage::makeChapters() {
  QGroupBox* box = group(this, "章节练习");
  chapterBox_ = box;
  auto* layout = new QVBoxLayout(box);
  chapters_ = new QTableWidget(0, 4, box);
  chapters_->setObjectName(QStringLiteral("chapters"));
  chapters_->setAccessibleName(QString::fromUtf8("章节：选中一章按 Enter 开始练习"));
  QStringList headers;
  for (const char* column : kChapterColumns) headers << QString::fromUtf8(column);
  chapters_->setHorizontalHeaderLabels(headers);
  for (int column = 0; column < headers.size(); ++column)
    chapters_->horizontalHeaderItem(column)->setToolTip(QString::fromUtf8(kChapterColumnMeanings[column]));
  chapters_->setSelectionBehavior(QAbstractItemView::SelectRows);
  chapters_->setSelectionMode(QAbstractItemView::SingleSelection);
  chapters_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  chapters_->verticalHeader()->hide();
  // Rows follow the chapter column's width as the window is laid out and resized: sized once,
  // before the first layout, a long name would keep the height of its wrapped lines.
  chapters_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  chapters_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  chapters_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  chapters_->setWordWrap(true);
  // Tab leaves the table for the next control, as everywhere else on the page; the arrows move
  // inside it.
  chapters_->setTabKeyNavigation(false);
  connect(chapters_, &QTableWidget::cellActivated, this, [this](int row, int) {
    emit chapterWanted(chapters_->item(row, 0)->text());
  });
  layout->addWidget(chapters_);
  return box;
}

QWidget* PracticeStartPage::makeBook() {
  QGroupBox* box = group(this, "错题本");
  auto* layout = new QVBoxLayout(box);
  bookText_ = label(box, "bookFigures");
  leaveAfter_ = new QSpinBox(box);
  leaveAfter_->setObjectName(QStringLiteral("leaveAfter"));
  leaveAfter_->setRange(1, 5);
  leaveAfter_->setAccessibleName(QString::fromUtf8("连续答对几次后移出错题本"));
  // The box's edit field takes the focus; a screen reader names what it holds.
  if (auto* edit = leaveAfter_->findChild<QLineEdit*>()) edit->setAccessibleName(leaveAfter_->accessibleName());
  leaveAfter_->setToolTip(QString::fromUtf8("一道错题连续答对这么多次就从错题本移出（1 到 5 次）"));
  connect(leaveAfter_, &QSpinBox::valueChanged, this, [this](int n) { emit leaveAfterChosen(n); });
  practiseBook_ = button(box, "practiseBook", "练错题", "练习错题本里的题");
  connect(practiseBook_, &QAbstractButton::clicked, this, [this] { emit bookWanted(); });
  auto* rule = new QHBoxLayout;
  rule->addWidget(new QLabel(QString::fromUtf8("连续答对"), box));
  rule->addWidget(leaveAfter_);
  rule->addWidget(new QLabel(QString::fromUtf8("次后移出"), box));
  rule->addStretch();
  layout->addWidget(bookText_);
  layout->addLayout(rule);
  layout->addWidget(practiseBook_, 0, Qt::AlignLeft);
  return box;
}

QWidget* PracticeStartPage::makeExams() {
  QGroupBox* box = group(this, "最近模拟考试");
  auto* layout = new QVBoxLayout(box);
  scores_ = label(box, "recentScores");
  readiness_ = label(box, "readiness");
  layout->addWidget(scores_);
  layout->addWidget(readiness_);
  return box;
}

void PracticeStartPage::showOverview(const practice::PracticeOverview& overview, bool keepsRecords) {
  const practice::PracticeFigures& all = overview.all;
  resumeText_->setText(keepsRecords && all.practised > 0
                           ? QString::fromUtf8("从上次停下的第 %1 题继续").arg(overview.resumeAt)
                           : QString::fromUtf8("从第 %1 题开始").arg(overview.resumeAt));
  progress_->setRange(0, std::max(all.count, 1));
  progress_->setValue(all.practised);
  progressText_->setText(QString::fromUtf8("已练 %1 / %2 题　正确率 %3（按每题最近一次作答）")
                             .arg(all.practised).arg(all.count).arg(accuracyText(all.accuracy())) +
                         (keepsRecords ? QString() : QString::fromUtf8("　（不保存记录）")));
  // The attempts stand beside it, for the candidate who wants them.
  progressText_->setToolTip(QString::fromUtf8("共作答 %1 次，答对 %2 次").arg(all.timesRight + all.timesWrong).arg(all.timesRight));
  progress_->setAccessibleDescription(progressText_->text() + QString::fromUtf8("；") + progressText_->toolTip());
  showChapters(overview);
  bookText_->setText(QString::fromUtf8("错题本　%1 题").arg(overview.bookCount));
  {
    const QSignalBlocker quiet(leaveAfter_);
    leaveAfter_->setValue(overview.leaveAfter);
  }
  leaveAfter_->setEnabled(keepsRecords);
  practiseBook_->setEnabled(overview.bookCount > 0);
  QStringList scores;
  for (const std::int32_t s : overview.recentScores) scores << QString::number(s);
  scores_->setText(scores.isEmpty() ? QString::fromUtf8("还没有模拟考试")
                                    : scores.join(QStringLiteral("　")) + QString::fromUtf8(" 分"));
  readiness_->setText(overview.ready
                          ? QString::fromUtf8("最近 %1 次均在 90 分以上：可以预约考试了。").arg(practice::kReadinessExams)
                          : QString::fromUtf8("最近 %1 次模拟考试都到 90 分以上，才算准备好了。").arg(practice::kReadinessExams));
  // A palette rather than a style sheet, so that the label's font follows the window's zoom.
  QPalette colours = readiness_->palette();
  colours.setColor(QPalette::WindowText, overview.ready ? markColours(palette(), true).text : palette().color(QPalette::WindowText));
  readiness_->setPalette(colours);
}

void PracticeStartPage::showChapters(const practice::PracticeOverview& overview) {
  chapterBox_->setVisible(!overview.chapters.empty());
  chapters_->setRowCount(static_cast<int>(overview.chapters.size()));
  int row = 0;
  for (const practice::ChapterFigures& chapter : overview.chapters) {
    const QString values[] = {qtext(chapter.name), QString::number(chapter.figures.count),
                              QString::number(chapter.figures.practised), accuracyText(chapter.figures.accuracy())};
    for (int column = 0; column < 4; ++column) chapters_->setItem(row, column, cell(column, values[column]));
    ++row;
  }
}

void PracticeStartPage::focusChapters() {
  if (!chapterBox_->isVisible()) return;
  if (chapters_->currentRow() < 0 && chapters_->rowCount() > 0) chapters_->selectRow(0);
  chapters_->setFocus(Qt::OtherFocusReason);
}

}  // namespace ui
