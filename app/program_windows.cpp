#include "app/program_windows.h"

#include <QTimer>

#include <system_error>
#include <variant>

#include "app/exam_review.h"
#include "practice/practice_runs.h"
#include "exam/texts.h"
#include "records/store.h"

namespace app {

ProgramWindows::ProgramWindows(const ExamRunParts& parts) : parts_(parts) {
  if (parts_.store != nullptr) parts_.store->onChange([this] { recordsChanged(); });
}

ProgramWindows::~ProgramWindows() {
  if (parts_.store != nullptr) parts_.store->onChange({});
}

// The notice is taken at once, so that no later moment (an exam's hand-in) tells it again; it
// is shown once the store's caller, which may be in the middle of a window's event, is done.
void ProgramWindows::recordsChanged() {
  const std::string notice = parts_.store->takeNotice();
  QTimer::singleShot(0, this, [this, notice] {
    if (practice_ != nullptr) practice_->controller().recordsChanged();
    if (!notice.empty()) parts_.desktop.messageBox(notice, exam::kResultCaption);
  });
}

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
  exam_->onExamRecorded([this] {
    if (practice_ != nullptr) practice_->controller().recordsChanged();
  });
  ui::ExamWindow& window = exam_->window();
  connect(&window, &ui::ExamWindow::closed, this, [this] { endExam(); });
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
    practice_->showBank(practice::readPracticeBank(parts_.source, parts_.bankFolder, parts_.explainBase));
  }
  return showPractice();
}

// Reading every question of a large bank takes longer than making the window, so the window
// first paints saying it reads, rather than blank.
ui::PracticeWindow& ProgramWindows::openPractice(practice::PracticeBankReading& reading) {
  if (practice_ != nullptr) return showPractice();
  makePractice();
  const auto showRead = [this, &reading] { practice_->showBank(reading.take(parts_.bankFolder, parts_.explainBase)); };
  try {
    practiceRead_ = std::jthread([&reading, window = &practice_->window(), showRead] {
      reading.wait();
      QMetaObject::invokeMethod(window, showRead, Qt::QueuedConnection);
    });
  } catch (const std::system_error&) {
    showRead();
  }
  return showPractice();
}

void ProgramWindows::makePractice() {
  practice_ = std::make_unique<PracticeRun>(parts_.desktop, parts_.speech, parts_.store, parts_.bankFolder,
                                            parts_.explainBase);
  ui::PracticeWindow& window = practice_->window();
  connect(&window, &ui::PracticeWindow::examWanted, this, [this](bool officialRules) {
    openExam(officialRules ? exam::ExamRules::Official : exam::ExamRules::Mock);
  });
  connect(&window, &ui::PracticeWindow::examReviewWanted, this, [this](qint64 id) { reviewExam(id); });
}

ui::PracticeWindow& ProgramWindows::showPractice() {
  practice_->show();
  return practice_->window();
}

void ProgramWindows::practiseMistakes() {
  if (exam_ == nullptr) return;
  std::vector<bank::Question> run = practice::paperMistakesRun(exam_->window().session());
  openPractice();
  practice_->practise(practice::PracticeMode::PaperMistakes, std::move(run), "错题练习");
}

// Later, as the run's window may be in the middle of its own event; unless another run has
// taken its place meanwhile.
void ProgramWindows::endExam() {
  examClosed_ = true;
  QTimer::singleShot(0, this, [this, run = exam_.get()] {
    if (exam_.get() == run) exam_.reset();
  });
}

}  // namespace app
