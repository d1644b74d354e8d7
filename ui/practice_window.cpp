/*
 * Runs the practice window: a mode list on the left, a stack of pages (reading, start, question,
 * exam records) on the right, and a run summary and status line below. The controller is told the
 * window is its front and then calls back in: showBank once the bank is read, showFigures and
 * showStart for the start page, practise to open a run, showExams for past exams. A RunTally
 * counts each run; when the run ends or is left after an answer, endRun snapshots it and asks the
 * knowledge feed for a fresh report. showKnowledge then builds the summary from the estimate
 * before and after, and refreshes the start page, mode list and exam records.
 */
#include "ui/practice_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "exam/texts.h"
#include "ui/designed_control.h"
#include "ui/desktop.h"
#include "ui/exam_records_page.h"
#include "ui/knowledge_feed.h"
#include "ui/knowledge_panel.h"
#include "ui/night_look.h"
#include "ui/practice_page.h"
#include "ui/practice_start_page.h"
#include "ui/window_design.h"

namespace ui {
namespace {

// The row is used as an index into kEntryNames, so the list's rows must stay in that order.
QString entryName(int row) { return qtext(practice::kEntryNames[static_cast<std::size_t>(row)]); }

}  // namespace

PracticeWindow::PracticeWindow(Desktop& desktop, practice::PracticeController& controller, QWidget* parent)
    : QWidget(parent), desktop_(desktop), controller_(controller) {
  setObjectName(QStringLiteral("practiceWindow"));
  // The exam's face, at the desktop's size.
  QFont face = font();
  face.setFamily(qtext(kFontFace));
  setFont(face);
  resize(kWidth, kHeight);
  setWindowTitle(QString::fromUtf8("练习"));
  auto* columns = new QHBoxLayout;
  modesColumn_ = makeModes();
  // Disabled until showBank enables it, so no mode can be chosen while the bank is still being
  // read.
  modesColumn_->setEnabled(false);
  columns->addWidget(modesColumn_);
  pages_ = new QStackedWidget(this);
  // Shown while the bank is read, so that the window opens without waiting for every question.
  readingPage_ = new QLabel(QString::fromUtf8("正在读取题库…"), pages_);
  readingPage_->setObjectName(QStringLiteral("practiceReading"));
  readingPage_->setAlignment(Qt::AlignCenter);
  // Added first, the reading page is the one the stack shows until showBank moves on; reading()
  // tests for it.
  pages_->addWidget(readingPage_);
  startPage_ = new PracticeStartPage(pages_);
  questionPage_ = new PracticePage(desktop_, controller_.bank().folder, controller_.bank().siteBase, pages_);
  examRecords_ = new ExamRecordsPage(desktop_, pages_);
  for (QWidget* page : {static_cast<QWidget*>(startPage_), static_cast<QWidget*>(questionPage_),
                         static_cast<QWidget*>(examRecords_)}) {
    pages_->addWidget(page);
  }
  columns->addWidget(pages_, 1);
  auto* window = new QVBoxLayout(this);
  window->addLayout(columns, 1);
  runSummary_ = new QLabel(this);
  runSummary_->setObjectName(QStringLiteral("runSummary"));
  runSummary_->setWordWrap(true);
  runSummary_->hide();
  window->addWidget(runSummary_);
  statusLine_ = new QLabel(this);
  statusLine_->setObjectName(QStringLiteral("practiceStatus"));
  window->addWidget(statusLine_);
  knowledgeFeed_ = new KnowledgeFeed(this);
  connect(knowledgeFeed_, &KnowledgeFeed::reported, this, &PracticeWindow::showKnowledge);
  // The zoom the candidate left the window at, before the page tells of changes to keep.
  if (const auto zoom = controller_.zoom()) questionPage_->setZoom(*zoom);
  // From here the controller may call back into the window, so every page must already exist.
  controller_.useFront(*this);
  connectPages();
  // Applies the night-look checkbox's starting state, which makeModes took from the stored choice
  // or the desktop.
  wearNight(nightLook());
  // Watches the whole application for palette changes; see eventFilter.
  qApp->installEventFilter(this);
}

void PracticeWindow::showBank(practice::PracticeBank bank) {
  // The bank is moved into the controller and read back from it, so the window shows what the
  // controller keeps.
  controller_.setBank(std::move(bank));
  const practice::PracticeBank& shown = controller_.bank();
  setWindowTitle(QString::fromUtf8("练习 — ") + qtext(shown.settings.caption));
  modesColumn_->setEnabled(true);
  if (practice::Favourites* favourites = controller_.favourites()) questionPage_->useFavourites(*favourites, shown.settings);
  // A bank error is shown but does not stop the start page from opening on what was read.
  if (shown.error) desktop_.messageBox(exam::bankErrorMessage(*shown.error), "");
  showStart();
}

PracticeWindow::~PracticeWindow() = default;

bool PracticeWindow::reading() const { return pages_->currentWidget() == readingPage_; }

QWidget* PracticeWindow::makeModes() {
  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  modes_ = new QListWidget(column);
  modes_->setObjectName(QStringLiteral("modes"));
  modes_->setAccessibleName(QString::fromUtf8("练习方式"));
  for (const std::string_view name : practice::kEntryNames) modes_->addItem(qtext(name));
  modes_->setMinimumWidth(180);
  // Enter on 顺序练习 goes on where practice stopped, as the start page's default button.
  connect(modes_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    const auto entry = static_cast<Entry>(modes_->row(item));
    // Only on the start page does Enter on 顺序练习 resume; elsewhere it chooses the entry like any
    // other.
    if (entry == Entry::InOrder && pages_->currentWidget() == startPage_) {
      startPage_->resumeButton()->click();
    } else {
      choose(entry);
    }
  });
  connect(modes_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { choose(static_cast<Entry>(modes_->row(item))); });
  layout->addWidget(modes_, 1);
  exam_ = new QPushButton(QString::fromUtf8("模拟考试"), column);
  exam_->setObjectName(QStringLiteral("mockExam"));
  exam_->setToolTip(tabHint("在同一题库上开始一场模拟考试"));
  officialRules_ = new QCheckBox(QString::fromUtf8("按正式考试规则"), column);
  officialRules_->setObjectName(QStringLiteral("officialRules"));
  officialRules_->setToolTip(tabHint("模拟考试按正式考试的规则进行"));
  // The box starts from the controller's stored choice, and each toggle is stored back.
  officialRules_->setChecked(controller_.officialRules());
  connect(officialRules_, &QAbstractButton::toggled, this, [this](bool on) { controller_.setOfficialRules(on); });
  connect(exam_, &QAbstractButton::clicked, this, [this] { emit examWanted(officialRules()); });
  layout->addWidget(exam_);
  layout->addWidget(officialRules_);
  nightLook_ = new QCheckBox(QString::fromUtf8("夜间模式"), column);
  nightLook_->setObjectName(QStringLiteral("nightLook"));
  nightLook_->setToolTip(tabHint("练习窗口用深色：浅色的字在深色的底上"));
  // Without a stored choice the window follows whether the desktop is dark.
  nightLook_->setChecked(controller_.nightLook().value_or(desktopIsDark()));
  connect(nightLook_, &QAbstractButton::toggled, this, [this](bool on) {
    controller_.setNightLook(on);
    wearNight(on);
  });
  layout->addWidget(nightLook_);
  return column;
}

void PracticeWindow::connectPages() {
  connect(startPage_, &PracticeStartPage::inOrderWanted, this,
          [this](bool fromStart, bool memorise) { controller_.resumeInOrder(fromStart, memorise); });
  connect(startPage_, &PracticeStartPage::chapterWanted, this,
          [this](const QString& c) { controller_.startChapter(c.toStdString()); });
  connect(startPage_, &PracticeStartPage::bookWanted, this, [this] { choose(Entry::Book); });
  connect(startPage_, &PracticeStartPage::topicWanted, this,
          [this](const QString& t) { controller_.startTopic(t.toStdString()); });
  connect(startPage_, &PracticeStartPage::smartWanted, this, [this] { controller_.startSmart(); });
  connect(startPage_, &PracticeStartPage::smartRunSizeChosen, this, [this](int n) { controller_.setSmartRunSize(n); });
  connect(startPage_, &PracticeStartPage::leaveAfterChosen, this, [this](int n) { controller_.setBookLeaveAfter(n); });
  connect(questionPage_, &PracticePage::backWanted, this, [this] {
    // A run left before any answer ends without a summary; one with answers is closed first so its
    // summary can follow.
    if (tally_ != nullptr && tally_->answered() > 0) endRun();
    showStart();
  });
  connect(examRecords_, &ExamRecordsPage::reviewAsked, this, [this](qint64 id) { emit examReviewWanted(id); });
  connect(examRecords_, &ExamRecordsPage::clearAsked, this, [this] { controller_.clearExams(); });
  connect(questionPage_, &PracticePage::autoAdvanceChosen, this, [this](bool on) { controller_.setAutoAdvance(on); });
  connect(questionPage_, &PracticePage::memoriseChosen, this, [this](bool on) { controller_.setMemorise(on); });
  connect(questionPage_, &PracticePage::zoomChosen, this, [this](int percent) { controller_.setZoom(percent); });
}

void PracticeWindow::useSpeech(Speech& speech) { questionPage_->useSpeech(speech); }

void PracticeWindow::showExams(const std::vector<practice::PastExam>& exams, const std::string& subjectName) {
  examRecords_->showExams(exams, subjectName);
  pages_->setCurrentWidget(examRecords_);
}

bool PracticeWindow::officialRules() const { return officialRules_->isChecked(); }

bool PracticeWindow::nightLook() const { return nightLook_->isChecked(); }

// The pages whose colours are picked as they are filled are filled again.
void PracticeWindow::wearNight(bool night) {
  wearNightLook(*this, night);
  if (pages_->currentWidget() == startPage_) startPage_->showOverview(controller_.overview(), controller_.keepsRecords());
  // The exam records page is refilled by choosing it again through the controller, which sends the
  // exams back through showExams.
  if (pages_->currentWidget() == examRecords_) controller_.choose(Entry::ExamRecords);
}

bool PracticeWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only the application's palette changes matter here; returning false lets every event go on to
  // its target.
  if (watched != qApp || event->type() != QEvent::ApplicationPaletteChange) return false;
  // Without the blocker, setChecked would fire toggled and store the desktop's look as the
  // candidate's own choice.
  const QSignalBlocker quiet(nightLook_);
  nightLook_->setChecked(controller_.nightLook().value_or(desktopIsDark()));
  wearNight(nightLook_->isChecked());
  return false;
}

void PracticeWindow::choose(Entry entry) {
  // The list's row is moved too, so choosing from a start-page signal shows the same entry
  // selected.
  modes_->setCurrentRow(static_cast<int>(entry));
  controller_.choose(entry);
}

void PracticeWindow::practise(practice::Run run, practice::PracticeObserver* observer) {
  pages_->setCurrentWidget(questionPage_);
  // The tally knows the run's size, passes answers on to the caller's observer, and calls endRun
  // when the run is done.
  auto tally = std::make_unique<practice::RunTally>(static_cast<std::int32_t>(run.questions.size()), observer,
                                                    [this] { endRun(); });
  // The estimate before the run, for the summary's before-and-after once the next report arrives.
  runStartEstimate_ = knowledge_.estimate;
  runEnded_ = false;
  questionPage_->begin(std::move(run.questions), run.options, qtext(run.title), tally.get());
  // tally_ is replaced only after begin, so the earlier tally, given to the page's previous run as
  // observer, still exists while begin runs.
  tally_ = std::move(tally);
}

void PracticeWindow::endRun() {
  // A run ends once: the tally's callback and the back button can both reach here.
  if (tally_ == nullptr || runEnded_) return;
  runEnded_ = true;
  // A copy of the tally, held until the next knowledge report turns it into a summary.
  endedRun_.emplace(*tally_);
  knowledgeFeed_->request(controller_.knowledgeRequest());
}

QString PracticeWindow::runSummary() const { return runSummary_->text(); }

void PracticeWindow::showStart() { controller_.showStart(); }

void PracticeWindow::showKnowledge(const practice::KnowledgeReport& report) {
  knowledge_ = report;
  QString summary;
  // A newly finished exam takes the summary over a practice run; each is reset once used, so a
  // summary is built only once. With neither, the last summary stays as it was.
  if (newExamScore_) {
    summary = qtext(practice::examSummaryText(*newExamScore_, examStartEstimate_, report.estimate));
    newExamScore_.reset();
  } else if (endedRun_) {
    summary = qtext(practice::summaryText(*endedRun_, report.book, runStartEstimate_, report.estimate));
    endedRun_.reset();
  }
  if (!summary.isEmpty()) {
    runSummary_->setText(summary);
    runSummary_->setAccessibleName(summary);
    runSummary_->show();
  }
  startPage_->showKnowledge(report);
  showEntryFigures();
  examRecords_->knowledge()->showReport(report);
  emit knowledgeShown();
}

void PracticeWindow::showStart(Entry focus) {
  pages_->setCurrentWidget(startPage_);
  // With no row chosen yet, 顺序练习 is selected so the list has a place to go on from.
  if (modes_->currentRow() < 0) modes_->setCurrentRow(0);
  // The list goes on with the keys where they left it: Enter practises its entry.
  modes_->setFocus(Qt::OtherFocusReason);
  // The list takes the focus first; a chapter, topic or smart entry then moves it on to that part
  // of the start page.
  if (focus == Entry::Chapters) startPage_->focusChapters();
  if (focus == Entry::Topics) startPage_->focusTopics();
  if (focus == Entry::Smart) startPage_->focusSmart();
}

// The list's and the start page's figures from the records as they are now.
void PracticeWindow::showFigures(const practice::PracticeOverview& overview) {
  startPage_->showOverview(overview, controller_.keepsRecords());
  // The first call only records the exam count. Later, a higher count means an exam finished
  // meanwhile: with 3 seen and 4 now, the last of the recent scores is held together with the
  // estimate before it.
  if (examsSeen_ && overview.examCount > *examsSeen_ && !overview.recentScores.empty()) {
    newExamScore_ = overview.recentScores.back();
    examStartEstimate_ = knowledge_.estimate;
  }
  examsSeen_ = overview.examCount;
  startPage_->showSmartRunSize(controller_.smartRunSize());
  // Figures changed, so a new report is asked for; the summary and topic table follow when it
  // arrives.
  knowledgeFeed_->request(controller_.knowledgeRequest());
  showEntryFigures();
  const practice::PracticeFigures& all = overview.all;
  statusLine_->setText(QString::fromUtf8("题库：%1　%2 题　%3")
                           .arg(qtext(controller_.bank().settings.caption))
                           .arg(all.count)
                           .arg(QString::fromUtf8(controller_.savesRecords() ? "练习记录保存在本机" : "不保存练习记录")));
}

void PracticeWindow::showEntryFigures() {
  const practice::PracticeOverview& overview = controller_.overview();
  const practice::PracticeFigures& all = overview.all;
  // Chapter lines are left out, so the 专项 count matches the rows of the topics table.
  const auto topics = std::count_if(knowledge_.topics.begin(), knowledge_.topics.end(),
                                    [](const practice::TopicLine& t) { return t.kind != practice::TopicKind::Chapter; });
  // Before the first report there are no topics, and the topic and today's figures stay blank
  // rather than show 0.
  const bool known = !knowledge_.topics.empty();
  // One figure per entry, in kEntryNames' order; 顺序练习 shows practised over total, such as
  // "12/300".
  const QString figures[] = {
      QStringLiteral("%1/%2").arg(all.practised).arg(all.count),
      QString::number(all.count),
      overview.chapters.empty() ? QString::fromUtf8("无") : QString::fromUtf8("%1 章").arg(overview.chapters.size()),
      known ? QString::fromUtf8("%1 项").arg(topics) : QString(),
      known ? QString::fromUtf8("今日 %1 题").arg(knowledge_.dueToday) : QString(),
      QString::number(overview.bookCount),
      QString::number(overview.favouriteCount),
      QString::fromUtf8("%1 次").arg(overview.examCount),
  };
  for (int row = 0; row < modes_->count(); ++row) {
    // The accessible text repeats the visible line, so a screen reader reads each entry's figure
    // with its name.
    const QString text = entryName(row) + QStringLiteral("　") + figures[row];
    modes_->item(row)->setText(text);
    modes_->item(row)->setData(Qt::AccessibleTextRole, text);
  }
}

}  // namespace ui
