#include "app/program_windows.h"

#include <QEvent>
#include <QTimer>

#include "app/practice_runs.h"

namespace app {

ProgramWindows::ProgramWindows(const ExamRunParts& parts) : parts_(parts) {}

ProgramWindows::~ProgramWindows() = default;

void ProgramWindows::openExam() {
  if (exam_ != nullptr && !examClosed_) {
    exam_->window().raise();
    exam_->window().activateWindow();
    return;
  }
  exam_.reset();
  examClosed_ = false;
  exam_ = std::make_unique<ExamRun>(parts_);
  ui::ExamWindow& window = exam_->window();
  window.installEventFilter(this);
  window.offerMistakesPractice();
  connect(&window, &ui::ExamWindow::practiseMistakesWanted, this, [this] { practiseMistakes(); });
  connect(&window, &ui::ExamWindow::startGivenUp, this, [this] {
    if (examGivenUp_) examGivenUp_();
    endExam();
  });
  exam_->open();
}

ui::PracticeWindow& ProgramWindows::openPractice() {
  if (practice_ != nullptr) return openPractice(PracticeBank{});
  return openPractice(readPracticeBank(parts_.source, parts_.bankFolder, parts_.explainBase));
}

ui::PracticeWindow& ProgramWindows::openPractice(PracticeBank bank) {
  if (practice_ == nullptr) {
    practice_ = std::make_unique<ui::PracticeWindow>(parts_.desktop, std::move(bank), parts_.store);
    practice_->useSpeech(parts_.speech);
    // The exam window takes no rule set of its own yet: the box's choice is kept in the records
    // and the exam opens as it always has.
    connect(practice_.get(), &ui::PracticeWindow::examWanted, this, [this](bool) { openExam(); });
  }
  practice_->show();
  practice_->raise();
  practice_->activateWindow();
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
