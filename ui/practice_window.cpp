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

#include "app/practice_recorder.h"
#include "app/practice_runs.h"
#include "app/record_keys.h"
#include "app/store_favourites.h"
#include "bank/subject_rules.h"
#include "exam/texts.h"
#include "records/setting_names.h"
#include "records/store.h"
#include "ui/designed_control.h"
#include "ui/desktop.h"
#include "ui/exam_records_page.h"
#include "ui/night_look.h"
#include "ui/practice_page.h"
#include "ui/practice_start_page.h"
#include "ui/window_design.h"

namespace ui {
namespace {

constexpr const char* kEntryNames[] = {"顺序练习", "随机练习", "章节练习", "错题本", "收藏", "考试记录"};

QString entryName(PracticeWindow::Entry entry) {
  return QString::fromUtf8(kEntryNames[static_cast<int>(entry)]);
}

}  // namespace

PracticeWindow::PracticeWindow(Desktop& desktop, app::PracticeBank bank, records::Store* store, QWidget* parent)
    : PracticeWindow(desktop, bank.folder, bank.siteBase, store, parent) {
  showBank(std::move(bank));
}

PracticeWindow::PracticeWindow(Desktop& desktop, std::string folder, std::string siteBase, records::Store* store,
                               QWidget* parent)
    : QWidget(parent), desktop_(desktop), bank_{std::move(folder), std::move(siteBase), {}, {}, std::nullopt},
      store_(store) {
  setObjectName(QStringLiteral("practiceWindow"));
  // The exam's face, at the desktop's size.
  QFont face = font();
  face.setFamily(qtext(kFontFace));
  setFont(face);
  resize(kWidth, kHeight);
  setWindowTitle(QString::fromUtf8("练习"));
  auto* columns = new QHBoxLayout;
  modesColumn_ = makeModes();
  modesColumn_->setEnabled(false);
  columns->addWidget(modesColumn_);
  pages_ = new QStackedWidget(this);
  // Shown while the bank is read, so that the window opens without waiting for every question.
  readingPage_ = new QLabel(QString::fromUtf8("正在读取题库…"), pages_);
  readingPage_->setObjectName(QStringLiteral("practiceReading"));
  readingPage_->setAlignment(Qt::AlignCenter);
  pages_->addWidget(readingPage_);
  startPage_ = new PracticeStartPage(pages_);
  questionPage_ = new PracticePage(desktop_, bank_.folder, bank_.siteBase, pages_);
  examRecords_ = new ExamRecordsPage(pages_);
  for (QWidget* page : {static_cast<QWidget*>(startPage_), static_cast<QWidget*>(questionPage_),
                         static_cast<QWidget*>(examRecords_)}) {
    pages_->addWidget(page);
  }
  columns->addWidget(pages_, 1);
  auto* window = new QVBoxLayout(this);
  window->addLayout(columns, 1);
  statusLine_ = new QLabel(this);
  statusLine_->setObjectName(QStringLiteral("practiceStatus"));
  window->addWidget(statusLine_);
  if (store_ != nullptr) favourites_ = std::make_unique<app::StoreFavourites>(*store_);
  connectPages();
  wearNight(nightLook());
  qApp->installEventFilter(this);
}

void PracticeWindow::showBank(app::PracticeBank bank) {
  bank_ = std::move(bank);
  setWindowTitle(QString::fromUtf8("练习 — ") + qtext(bank_.settings.caption));
  modesColumn_->setEnabled(true);
  if (favourites_ != nullptr) questionPage_->useFavourites(*favourites_, bank_.settings);
  if (bank_.error) desktop_.messageBox(exam::bankErrorMessage(*bank_.error), "");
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
  for (const char* name : kEntryNames) modes_->addItem(QString::fromUtf8(name));
  modes_->setMinimumWidth(180);
  // Enter on 顺序练习 goes on where practice stopped, as the start page's default button.
  connect(modes_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    const auto entry = static_cast<Entry>(modes_->row(item));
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
  officialRules_->setChecked(switchOn("official_rules", false));
  connect(officialRules_, &QAbstractButton::toggled, this, [this](bool on) { remember("official_rules", on); });
  connect(exam_, &QAbstractButton::clicked, this, [this] { emit examWanted(officialRules()); });
  layout->addWidget(exam_);
  layout->addWidget(officialRules_);
  nightLook_ = new QCheckBox(QString::fromUtf8("夜间模式"), column);
  nightLook_->setObjectName(QStringLiteral("nightLook"));
  nightLook_->setToolTip(tabHint("练习窗口用深色：浅色的字在深色的底上"));
  nightLook_->setChecked(switchOn(records::setting::kNightLook, desktopIsDark()));
  connect(nightLook_, &QAbstractButton::toggled, this, [this](bool on) {
    remember(records::setting::kNightLook, on);
    wearNight(on);
  });
  layout->addWidget(nightLook_);
  return column;
}

void PracticeWindow::connectPages() {
  // The start page's 背题模式 is this run's; the question page's box is the lasting switch.
  connect(startPage_, &PracticeStartPage::inOrderWanted, this, [this](bool fromStart, bool memorise) {
    start(exam::PracticeMode::InOrder, bank_.questions, entryName(Entry::InOrder),
          fromStart ? 1 : overview_.resumeAt, memorise || switchOn("memorise", false),
          app::placeName(exam::PracticeMode::InOrder));
  });
  connect(startPage_, &PracticeStartPage::chapterWanted, this, [this](const QString& c) { startChapter(c); });
  connect(startPage_, &PracticeStartPage::bookWanted, this, [this] { choose(Entry::Book); });
  connect(startPage_, &PracticeStartPage::leaveAfterChosen, this, [this](int n) {
    if (store_ != nullptr) store_->setBookLeaveAfter(n);
  });
  connect(questionPage_, &PracticePage::backWanted, this, [this] { showStart(); });
  connect(examRecords_, &ExamRecordsPage::reviewAsked, this, [this](qint64 id) { emit examReviewWanted(id); });
  connect(examRecords_, &ExamRecordsPage::clearAsked, this, [this] {
    if (store_ != nullptr) store_->clearExams(bankName());
    refreshFigures();
    showExamRecords();
  });
  connect(questionPage_, &PracticePage::autoAdvanceChosen, this, [this](bool on) { remember("auto_advance", on); });
  connect(questionPage_, &PracticePage::memoriseChosen, this, [this](bool on) { remember("memorise", on); });
}

void PracticeWindow::useSpeech(Speech& speech) { questionPage_->useSpeech(speech); }

// The exams as the records hold them now; none without records.
void PracticeWindow::showExamRecords() {
  const std::vector<records::ExamRecord> exams =
      store_ != nullptr ? store_->exams(bankName()) : std::vector<records::ExamRecord>{};
  examRecords_->showExams(exams, std::string(bank::subjectRules(bank_.settings.subject).name));
  pages_->setCurrentWidget(examRecords_);
}

bool PracticeWindow::officialRules() const { return officialRules_->isChecked(); }

bool PracticeWindow::nightLook() const { return nightLook_->isChecked(); }

// The pages whose colours are picked as they are filled are filled again.
void PracticeWindow::wearNight(bool night) {
  wearNightLook(*this, night);
  if (pages_->currentWidget() == startPage_) refreshFigures();
  if (pages_->currentWidget() == examRecords_) showExamRecords();
}

bool PracticeWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != qApp || event->type() != QEvent::ApplicationPaletteChange) return false;
  const bool chosen = store_ != nullptr && store_->setting(records::setting::kNightLook).has_value();
  const QSignalBlocker quiet(nightLook_);
  if (!chosen) nightLook_->setChecked(desktopIsDark());
  wearNight(nightLook_->isChecked());
  return false;
}

records::BankName PracticeWindow::bankName() const { return app::bankName(bank_.settings); }

bool PracticeWindow::switchOn(const char* name, bool byDefault) const {
  const auto value = store_ != nullptr ? store_->setting(name) : std::nullopt;
  return value ? *value != 0 : byDefault;
}

void PracticeWindow::remember(const char* name, bool on) {
  if (store_ != nullptr) store_->setSetting(name, on ? 1 : 0);
}

void PracticeWindow::choose(Entry entry) {
  modes_->setCurrentRow(static_cast<int>(entry));
  const bool memorise = switchOn("memorise", false);
  switch (entry) {
    case Entry::InOrder:
      showStart();
      break;
    case Entry::Chapters:
      showStart();
      startPage_->focusChapters();
      break;
    case Entry::Random:
      start(exam::PracticeMode::Random, exam::shuffled(bank_.questions, app::clockSeed()), entryName(entry), 1,
            memorise, "");
      break;
    case Entry::Book:
      start(exam::PracticeMode::Book,
            app::bookRun(bank_.questions, store_ != nullptr ? store_->book(bankName()) : std::vector<records::BookEntry>{}),
            entryName(entry), 1, memorise, "");
      break;
    case Entry::Favourites:
      start(exam::PracticeMode::Favourites,
            app::favouritesRun(bank_.questions,
                               store_ != nullptr ? store_->favourites(bankName()) : std::vector<records::PaperQuestion>{}),
            entryName(entry), 1, memorise, "");
      break;
    case Entry::ExamRecords:
      showExamRecords();
      break;
  }
}

void PracticeWindow::practise(exam::PracticeMode mode, std::vector<bank::Question> run, const QString& title) {
  start(mode, std::move(run), title, 1, switchOn("memorise", false), "");
}

void PracticeWindow::start(exam::PracticeMode mode, std::vector<bank::Question> run, const QString& title,
                           std::int32_t startAt, bool memorise, const std::string& place) {
  std::unique_ptr<app::PracticeRecorder> recorder;
  if (store_ != nullptr) recorder = std::make_unique<app::PracticeRecorder>(*store_, bankName(), place);
  const exam::PracticeOptions options{mode, startAt, memorise, switchOn("auto_advance", true)};
  pages_->setCurrentWidget(questionPage_);
  questionPage_->begin(std::move(run), options, title, recorder.get());
  recorder_ = std::move(recorder);
}

void PracticeWindow::startChapter(const QString& chapter) {
  const std::string name = chapter.toStdString();
  std::vector<bank::Question> run = app::chapterRun(bank_.questions, name);
  const std::string place = app::placeName(exam::PracticeMode::Chapter, name);
  const auto figures = std::find_if(overview_.chapters.begin(), overview_.chapters.end(),
                                    [&](const app::ChapterFigures& c) { return c.name == name; });
  const std::int32_t at = figures == overview_.chapters.end() ? 1 : figures->resumeAt;
  start(exam::PracticeMode::Chapter, std::move(run), chapter, at, switchOn("memorise", false), place);
}

void PracticeWindow::showStart() {
  refreshFigures();
  pages_->setCurrentWidget(startPage_);
  if (modes_->currentRow() < 0) modes_->setCurrentRow(0);
  // The list goes on with the keys where they left it: Enter practises its entry.
  modes_->setFocus(Qt::OtherFocusReason);
}

// The list's and the start page's figures from the records as they are now.
void PracticeWindow::refreshFigures() {
  overview_ = app::practiceOverview(bank_.questions, store_, bankName());
  startPage_->showOverview(overview_, store_ != nullptr);
  const app::PracticeFigures& all = overview_.all;
  const QString figures[] = {
      QStringLiteral("%1/%2").arg(all.practised).arg(all.count),
      QString::number(all.count),
      overview_.chapters.empty() ? QString::fromUtf8("无") : QString::fromUtf8("%1 章").arg(overview_.chapters.size()),
      QString::number(overview_.bookCount),
      QString::number(overview_.favouriteCount),
      QString::fromUtf8("%1 次").arg(overview_.examCount),
  };
  for (int row = 0; row < modes_->count(); ++row) {
    const QString text = QString::fromUtf8(kEntryNames[row]) + QStringLiteral("　") + figures[row];
    modes_->item(row)->setText(text);
    modes_->item(row)->setData(Qt::AccessibleTextRole, text);
  }
  statusLine_->setText(QString::fromUtf8("题库：%1　%2 题　%3")
                           .arg(qtext(bank_.settings.caption))
                           .arg(all.count)
                           .arg(QString::fromUtf8(store_ != nullptr && store_->mode() == records::Store::Mode::Writable ? "练习记录保存在本机" : "不保存练习记录")));
}

}  // namespace ui
