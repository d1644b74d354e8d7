/*
 * Builds the practice start page and fills it from the records. The constructor lays out the
 * boxes: knowledge panel, 顺序练习, the chapter and topic tables, and a column with 智能练习 and 错题本. Its
 * buttons, tables and spin boxes only emit signals; the page starts no run itself. showOverview
 * fills the in-order figures, chapters and wrong-answer book from a PracticeOverview, and
 * showKnowledge fills the topics and today's smart count from a KnowledgeReport. The two arrive
 * separately and touch different controls. The focus methods let the window put the keyboard on a
 * table or button, picking a row so that Enter has something to start.
 */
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

#include "ui/designed_control.h"
#include "practice/smart_run.h"
#include "ui/knowledge_panel.h"

namespace ui {
namespace {

// A word-wrapped label whose object name lets styles and tests find it.
QLabel* label(QWidget* parent, const char* objectName) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(objectName));
  l->setWordWrap(true);
  return l;
}

// The description becomes the tooltip, which also carries the key hint where one applies, as in
// 继续练习's "（Enter）".
QPushButton* button(QWidget* parent, const char* objectName, const char* text, const char* description) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(QString::fromLatin1(objectName));
  b->setToolTip(QString::fromUtf8(description));
  return b;
}

// The group's title doubles as its accessible name, so a screen reader announces which box the
// focus entered.
QGroupBox* group(QWidget* parent, const char* title) {
  auto* box = new QGroupBox(QString::fromUtf8(title), parent);
  box->setAccessibleName(QString::fromUtf8(title));
  return box;
}

// Each table's columns run name, count, practised, accuracy; the meanings arrays below are indexed
// by the same column number.
constexpr const char* kChapterColumns[] = {"章节", "题数", "已练", "正确率"};
constexpr const char* kTopicColumns[] = {"专项", "题数", "已练", "正确率"};
// A topic's 正确率 is over every answer to its questions, as the model weighs them.
constexpr const char* kTopicColumnMeanings[] = {"专项", "题数", "已练题数", "正确率（按作答次数）"};
// What each column counts, for its header's tooltip and a screen reader.
constexpr const char* kChapterColumnMeanings[] = {"章节", "题数", "已练题数", "正确率（按每题最近一次作答）"};

// A screen reader names a figure with what its column counts: "题数：23" rather than a bare number.
QTableWidgetItem* cell(int column, const QString& text) {
  // Cells are selectable but not editable, so Enter activates the row instead of opening an
  // editor.
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  // Column 0 is the name and is read as it stands; other columns get the chapter table's meaning,
  // which showKnowledge then replaces for topic cells.
  if (column > 0) item->setData(Qt::AccessibleTextRole, QString::fromUtf8(kChapterColumnMeanings[column]) + QString::fromUtf8("：") + text);
  return item;
}

}  // namespace

// Rounds to whole percent: 0.856 becomes 85.6, rounds to 86, shown "86%"; 0.125 gives 12.5, which
// std::lround rounds away from zero to "13%". No accuracy, as with nothing answered, shows a dash.
QString accuracyText(const std::optional<double>& accuracy) {
  if (!accuracy) return QString::fromUtf8("—");
  return QStringLiteral("%1%").arg(static_cast<int>(std::lround(*accuracy * 100)));
}

// The lower row splits its width 3:3:2 between chapters, topics and the right-hand column, and
// takes all spare height through its stretch of 1.
PracticeStartPage::PracticeStartPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("practiceStart"));
  auto* page = new QVBoxLayout(this);
  knowledge_ = new KnowledgePanel(this);
  page->addWidget(knowledge_);
  page->addWidget(makeInOrder());
  auto* lower = new QHBoxLayout;
  lower->addWidget(makeChapters(), 3);
  lower->addWidget(makeTopics(), 3);
  auto* right = new QVBoxLayout;
  right->addWidget(makeSmart());
  right->addWidget(makeBook());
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
  // As default button, 继续练习 is what Enter presses when no other button claims it; the window's
  // mode list also clicks it.
  resume_->setDefault(true);
  fromStart_ = button(box, "inOrderFromStart", "从头开始", "从第 1 题开始顺序练习");
  memorise_ = button(box, "memoriseInOrder", "背题模式", "按顺序看每题的正确答案和题解，不作答");
  // The two flags are (fromStart, memorise): resume, restart from question 1, or memorise mode
  // from the resume point.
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
  // Kept so the chapter box itself can be reached later; the table and the no-chapters note live
  // inside it.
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
  // Any cell of a row activates it; the chapter's name is taken from column 0's text, which is
  // what the controller starts a chapter by.
  connect(chapters_, &QTableWidget::cellActivated, this, [this](int row, int) {
    emit chapterWanted(chapters_->item(row, 0)->text());
  });
  // A keeper's bank often has no chapter column: the box says so and points to the topics.
  noChapters_ = label(box, "noChapters");
  noChapters_->setText(QString::fromUtf8("本题库没有分章节。按内容练习请用专项练习：题型、标志、数字题等专项由题目本身找出。"));
  noChapters_->setAccessibleName(noChapters_->text());
  layout->addWidget(noChapters_);
  layout->addWidget(chapters_);
  return box;
}

QWidget* PracticeStartPage::makeTopics() {
  QGroupBox* box = group(this, "专项练习");
  auto* layout = new QVBoxLayout(box);
  topics_ = new QTableWidget(0, 4, box);
  topics_->setObjectName(QStringLiteral("topics"));
  topics_->setAccessibleName(QString::fromUtf8("专项：选中一项按 Enter 开始练习"));
  QStringList headers;
  for (const char* column : kTopicColumns) headers << QString::fromUtf8(column);
  topics_->setHorizontalHeaderLabels(headers);
  for (int column = 0; column < 4; ++column)
    topics_->horizontalHeaderItem(column)->setToolTip(QString::fromUtf8(kTopicColumnMeanings[column]));
  topics_->setSelectionBehavior(QAbstractItemView::SelectRows);
  topics_->setSelectionMode(QAbstractItemView::SingleSelection);
  topics_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  topics_->setTabKeyNavigation(false);
  topics_->verticalHeader()->hide();
  topics_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  topics_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  // Unlike chapters, the topic's name comes from column 0's UserRole data, which showKnowledge
  // sets to the line's name.
  connect(topics_, &QTableWidget::cellActivated, this, [this](int row, int) {
    emit topicWanted(topics_->item(row, 0)->data(Qt::UserRole).toString());
  });
  layout->addWidget(topics_);
  return box;
}

QWidget* PracticeStartPage::makeSmart() {
  QGroupBox* box = group(this, "智能练习");
  auto* layout = new QVBoxLayout(box);
  smartText_ = label(box, "smartToday");
  smartSize_ = new QSpinBox(box);
  smartSize_->setObjectName(QStringLiteral("smartRunSize"));
  // The range comes from the practice module's limits, so the box cannot ask for a run the smart
  // run would refuse; the tooltip states them in words.
  smartSize_->setRange(practice::kShortestRun, practice::kLongestRun);
  smartSize_->setValue(practice::kRunSize);
  smartSize_->setAccessibleName(QString::fromUtf8("智能练习每轮题数"));
  // The spin box's inner line edit is what holds the focus, so it needs the name too.
  if (auto* edit = smartSize_->findChild<QLineEdit*>()) edit->setAccessibleName(smartSize_->accessibleName());
  smartSize_->setToolTip(QString::fromUtf8("智能练习一轮的题数（10 到 50 题）"));
  // Every change is sent on at once; showSmartRunSize blocks this when the value comes from the
  // records.
  connect(smartSize_, &QSpinBox::valueChanged, this, [this](int n) { emit smartRunSizeChosen(n); });
  startSmart_ = button(box, "startSmart", "开始智能练习", "从把握最小、快要忘掉的题开始，夹着几道没练过的新题");
  connect(startSmart_, &QAbstractButton::clicked, this, [this] { emit smartWanted(); });
  auto* size = new QHBoxLayout;
  size->addWidget(new QLabel(QString::fromUtf8("一轮"), box));
  size->addWidget(smartSize_);
  size->addWidget(new QLabel(QString::fromUtf8("题"), box));
  size->addStretch();
  layout->addWidget(smartText_);
  layout->addLayout(size);
  layout->addWidget(startSmart_, 0, Qt::AlignLeft);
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

void PracticeStartPage::showOverview(const practice::PracticeOverview& overview, bool keepsRecords) {
  const practice::PracticeFigures& all = overview.all;
  // Only with records kept and something practised does the text say it resumes; otherwise the
  // same resumeAt is shown as a plain starting point.
  resumeText_->setText(keepsRecords && all.practised > 0
                           ? QString::fromUtf8("从上次停下的第 %1 题继续").arg(overview.resumeAt)
                           : QString::fromUtf8("从第 %1 题开始").arg(overview.resumeAt));
  // A bank of 0 questions would give a 0..0 range, which QProgressBar draws as a busy indicator;
  // the floor of 1 keeps it an empty bar.
  progress_->setRange(0, std::max(all.count, 1));
  progress_->setValue(all.practised);
  // Accuracy here is over each question's latest answer, unlike the topics table, which counts
  // every answer.
  progressText_->setText(QString::fromUtf8("已练 %1 / %2 题　正确率 %3（按每题最近一次作答）")
                             .arg(all.practised).arg(all.count).arg(accuracyText(all.accuracy())) +
                         (keepsRecords ? QString() : QString::fromUtf8("　（不保存记录）")));
  // The attempts stand beside it, for the candidate who wants them.
  progressText_->setToolTip(QString::fromUtf8("共作答 %1 次，答对 %2 次").arg(all.timesRight + all.timesWrong).arg(all.timesRight));
  // The attempt counts are only in the tooltip, so they are joined onto the description a screen
  // reader hears.
  progress_->setAccessibleDescription(progressText_->text() + QString::fromUtf8("；") + progressText_->toolTip());
  showChapters(overview);
  bookText_->setText(QString::fromUtf8("错题本　%1 题").arg(overview.bookCount));
  {
    // Blocked so that showing the stored rule does not emit leaveAfterChosen and write the same
    // value straight back.
    const QSignalBlocker quiet(leaveAfter_);
    leaveAfter_->setValue(overview.leaveAfter);
  }
  // Without records no answer streak is kept, so the rule cannot be changed.
  leaveAfter_->setEnabled(keepsRecords);
  // An empty book gives nothing to practise, so 练错题 stays disabled.
  practiseBook_->setEnabled(overview.bookCount > 0);
}

void PracticeStartPage::showChapters(const practice::PracticeOverview& overview) {
  // Exactly one of the note and the table shows: the note when the bank has no chapters.
  noChapters_->setVisible(overview.chapters.empty());
  chapters_->setVisible(!overview.chapters.empty());
  // The row count is set first, then every cell replaced; a shorter list drops the surplus rows.
  chapters_->setRowCount(static_cast<int>(overview.chapters.size()));
  int row = 0;
  for (const practice::ChapterFigures& chapter : overview.chapters) {
    const QString values[] = {qtext(chapter.name), QString::number(chapter.figures.count),
                              QString::number(chapter.figures.practised), accuracyText(chapter.figures.accuracy())};
    for (int column = 0; column < 4; ++column) chapters_->setItem(row, column, cell(column, values[column]));
    ++row;
  }
}

void PracticeStartPage::showKnowledge(const practice::KnowledgeReport& report) {
  knowledge_->showReport(report);
  smartText_->setText(QString::fromUtf8("今日 %1 题").arg(report.dueToday));
  smartText_->setToolTip(QString::fromUtf8("从把握最小、快要忘掉的题开始，夹着几道没练过的新题"));
  smartText_->setAccessibleName(smartText_->text());
  // The current row number is kept so the selection survives the rebuild, as long as the new list
  // still has that many rows.
  const int current = topics_->currentRow();
  topics_->setRowCount(0);
  for (const practice::TopicLine& line : report.topics) {
    // Chapter lines of the report are skipped; chapters have their own table filled from the
    // overview.
    if (line.kind == practice::TopicKind::Chapter) continue;
    const int row = topics_->rowCount();
    topics_->insertRow(row);
    const std::optional<double> accuracy =
        line.answers > 0 ? std::optional<double>(static_cast<double>(line.right) / line.answers) : std::nullopt;
    const QString values[] = {qtext(line.name), QString::number(line.questions), QString::number(line.practised),
                              accuracyText(accuracy)};
    for (int column = 0; column < 4; ++column) {
      QTableWidgetItem* item = cell(column, values[column]);
      // Replaces the chapter meaning cell() set, so topic figures read as 已练题数 and the by-answers
      // 正确率.
      if (column > 0) item->setData(Qt::AccessibleTextRole, QString::fromUtf8(kTopicColumnMeanings[column]) + QString::fromUtf8("：") + values[column]);
      topics_->setItem(row, column, item);
    }
    topics_->item(row, 0)->setData(Qt::UserRole, qtext(line.name));
  }
  if (current >= 0 && current < topics_->rowCount()) topics_->selectRow(current);
}

void PracticeStartPage::showSmartRunSize(int size) {
  // The blocker stops the stored size from being echoed back through smartRunSizeChosen.
  const QSignalBlocker quiet(smartSize_);
  smartSize_->setValue(size);
}

void PracticeStartPage::focusTopics() {
  // With nothing selected the first row is picked, so Enter right after focusing starts something.
  if (topics_->currentRow() < 0 && topics_->rowCount() > 0) topics_->selectRow(0);
  topics_->setFocus(Qt::OtherFocusReason);
}

void PracticeStartPage::focusSmart() { startSmart_->setFocus(Qt::OtherFocusReason); }

void PracticeStartPage::focusChapters() {
  // A bank without chapters has only the note to show, so the focus goes to the topics instead.
  if (chapters_->rowCount() == 0) return focusTopics();
  if (chapters_->currentRow() < 0 && chapters_->rowCount() > 0) chapters_->selectRow(0);
  chapters_->setFocus(Qt::OtherFocusReason);
}

}  // namespace ui
