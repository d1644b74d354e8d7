#include "app/program_windows.h"

#include <QEvent>
#include <QTimer>

#include <system_error>
#include <variant>

#include "app/exam_review.h"
#include "app/practice_runs.h"
#include "ui/resume_question.h"

namespace app {

ProgramWindows::ProgramWindows(const ExamRunParts& parts) : parts_(parts) {}

ProgramWindows::~ProgramWindows() = default;

void ProgramWindows::openExam(exam::ExamRules rules) {
  if (exam_ != nullptr && !examClosed_ && exam_->window().session().state() != exam::State::Reviewing) {
    exam_->window().raise();
    exam_->window().activateWindow();
    return;
  }
  newExam(rules).open();
}

ExamRun& ProgramWindows::newExam(exam::ExamRules rules) {
  exam_.reset();
  examClosed_ = false;
  exam_ = std::make_unique<ExamRun>(parts_, rules);
  parts_.firstSeeds.clear();
  ui::ExamWindow& window = exam_->window();
  window.installEventFilter(this);
  window.offerMistakesPractice();
  connect(&window, &ui::ExamWindow::practiseMistakesWanted, this, [this] { practiseMistakes(); });
  connect(&window, &ui::ExamWindow::startGivenUp, this, [this] {
    if (examGivenUp_) examGivenUp_();
    endExam();
  });
  return *exam_;
}

// A handed-in exam from 考试记录 in an exam window of its own; or the reason it cannot be shown as
// it was. An exam window still open keeps its paper: the candidate closes it first.
void ProgramWindows::reviewExam(std::int64_t examId) {
  if (parts_.store == nullptr) return;
  if (exam_ != nullptr && !examClosed_) {
    parts_.desktop.messageBox("考试窗口还开着。请先关闭它，再查看以前的试卷。", "");
    exam_->window().raise();
    exam_->window().activateWindow();
    return;
  }
  auto reopened = reopenExam(parts_.source, parts_.bankFolder, *parts_.store, examId);
  if (const auto* why = std::get_if<std::string>(&reopened)) {
    parts_.desktop.messageBox(*why, "");
    return;
  }
  auto& exam = std::get<ReopenedExam>(reopened);
  newExam(exam::ExamRules::Mock).openReview(std::move(exam.paper), exam.questions);
}

ui::PracticeWindow& ProgramWindows::openPractice() {
  if (practice_ == nullptr) {
    makePractice();
    practice_->showBank(readPracticeBank(parts_.source, parts_.bankFolder, parts_.explainBase));
  }
  return showPractice();
}

// Reading every question of a large bank takes longer than making the window, so the window
// first paints saying it reads, rather than blank.
ui::PracticeWindow& ProgramWindows::openPractice(PracticeBankReading& reading) {
  if (practice_ != nullptr) return showPractice();
  makePractice();
  const auto showRead = [this, &reading] { practice_->showBank(reading.take(parts_.bankFolder, parts_.explainBase)); };
  try {
    practiceRead_ = std::jthread([&reading, window = practice_.get(), showRead] {
      reading.wait();
      QMetaObject::invokeMethod(window, showRead, Qt::QueuedConnection);
    });
  } catch (const std::system_error&) {
    showRead();
  }
  return showPractice();
}

void ProgramWindows::makePractice() {
  practice_ = std::make_unique<ui::PracticeWindow>(parts_.desktop, parts_.bankFolder, parts_.explainBase, parts_.store);
  practice_->useSpeech(parts_.speech);
  connect(practice_.get(), &ui::PracticeWindow::examWanted, this, [this](bool officialRules) {
    openExam(officialRules ? exam::ExamRules::Official : exam::ExamRules::Mock);
  });
  connect(practice_.get(), &ui::PracticeWindow::examReviewWanted, this, [this](qint64 id) { reviewExam(id); });
}

// A store that cannot be used has left a notice; it is told over the window once it shows, as
// the exam tells it over its paper.
ui::PracticeWindow& ProgramWindows::showPractice() {
  practice_->show();
  practice_->raise();
  practice_->activateWindow();
  if (parts_.store != nullptr) {
    QTimer::singleShot(0, practice_.get(), [this] {
      if (const std::string notice = parts_.store->takeNotice(); !notice.empty()) {
        ui::tellAboutRecords(practice_.get(), notice);
      }
    });
  }
  return *practice_;
}

void ProgramWindows::practiseMistakes() {
  if (exam_ == nullptr) return;
  std::vector<bank::Question> run = paperMistakesRun(exam_->window().session());
  openPractice().practise(exam::PracticeMode::PaperMistakes, std::move(run), QString::fromUtf8("错题练习"));
}

// Later, as the run's window may be in the middle of its own event; unless another run has
// taken its place meanwhile.
void ProgramWindows::endExam() {
  examClosed_ = true;
  QTimer::singleShot(0, this, [this, run = exam_.get()] {
    if (exam_.get() == run) exam_.reset();
  });
}

bool ProgramWindows::eventFilter(QObject* watched, QEvent* event) {
  if (exam_ != nullptr && watched == &exam_->window() && event->type() == QEvent::Close) endExam();
  return false;
}

}  // namespace app
