#pragma once
// The program's windows on one bank: the exam window and the practice window, each made when it
// is first wanted and at most one of each. 模拟考试 in practice opens the exam; 错题练习 in the
// exam's review opens practice on the paper's wrong and unanswered questions. A closed exam
// window ends its run (its paper abandoned, as closing it always has); the practice window stays
// until the program ends. When the records store changes its state in the middle of the run
// (a damaged file moved aside, recording stopped, a row dropped, writes waiting for a lock), the
// candidate is told at once, once, over the window in front, and the practice window shows the
// records and the status line as they now are.

#include <QObject>
#include <functional>
#include <memory>
#include <thread>

#include "app/exam_run.h"
#include "app/practice_run.h"
#include "practice/practice_bank.h"

namespace app {

class ProgramWindows final : public QObject {
 public:
  // The parts must outlive the windows.
  explicit ProgramWindows(const ExamRunParts& parts);
  ~ProgramWindows() override;

  // The exam window under the rules, with a new paper unless one is on show, which is raised
  // instead. Only the program's first exam draws its first paper from the given seeds.
  void openExam(exam::ExamRules rules);
  // The practice window, reading the bank the first time, shown and raised.
  ui::PracticeWindow& openPractice();
  // The same, on the bank being read: the window is made and shown while the reading ends, and
  // shows the bank once read. reading must outlive this.
  ui::PracticeWindow& openPractice(practice::PracticeBankReading& reading);
  // Called when the first paper's reading of an exam window is given up.
  void onExamGivenUp(std::function<void()> givenUp) { examGivenUp_ = std::move(givenUp); }

  ExamRun* exam() const { return exam_.get(); }
  ui::PracticeWindow* practice() const { return practice_ != nullptr ? &practice_->window() : nullptr; }

 private:
  void makePractice();
  ui::PracticeWindow& showPractice();
  void practiseMistakes();
  void reviewExam(std::int64_t examId);
  // A new run whose window has the program's wiring; nothing shown yet.
  ExamRun& newExam(exam::ExamRules rules);
  void endExam();
  void recordsChanged();

  ExamRunParts parts_;
  std::function<void()> examGivenUp_;
  std::unique_ptr<PracticeRun> practice_;
  std::unique_ptr<ExamRun> exam_;
  bool examClosed_ = false;  // exam_'s window was closed and the run is about to end
  // Waits for the practice bank's reading, then hands the bank to practice_'s thread. Last, so
  // that it is joined while practice_ still exists.
  std::jthread practiceRead_;
};

}  // namespace app
