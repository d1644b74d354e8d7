#pragma once
// The exam window on one bank with what goes with it: the paper drawer, and the records recorder
// that saves the paper being answered and offers a killed run's paper back. theory-exam opens one at start-up; the practice window opens one for 模拟考试.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/exam_recorder.h"
#include "practice/store_favourites.h"
#include "bank/bank_paper_drawer.h"
#include "bank/paper_seed.h"
#include "exam/clock_seed_source.h"
#include "ui/exam_window.h"

namespace bank {
class BankSource;
}  // namespace bank

namespace records {
class Store;
}

namespace ui {
class Desktop;
class Speech;
}  // namespace ui

namespace app {

struct ExamRunParts {
  bank::BankSource& source;
  std::string bankFolder;
  std::string explainBase;
  ui::Desktop& desktop;
  const exam::Clock& clock;
  ui::Speech& speech;
  records::Store* store;  // none: --no-records
  std::vector<double> firstSeeds;  // the first paper's (--seeds); none: fresh ones
};

class ExamRun {
 public:
  // Everything is made and nothing shown; the parts must outlive the run.
  ExamRun(const ExamRunParts& parts, exam::ExamRules rules);
  // The window closed or the program ends: a paper being answered is abandoned, as a window
  // the candidate closed.
  ~ExamRun();
  ExamRun(const ExamRun&) = delete;
  ExamRun& operator=(const ExamRun&) = delete;

  // Draws the first paper and shows the window with it; the paper a killed run left is offered
  // once it shows.
  void open();
  // Shows a paper handed in before, in review, instead of drawing one.
  void openReview(bank::Paper paper, const std::vector<exam::HandedInQuestion>& handedIn);
  ui::ExamWindow& window() { return window_; }
  // Called once each handed-in paper is on record; never without records.
  void onExamRecorded(std::function<void()> recorded);

 private:
  void offerUnfinished();

  bank::BankSource& source_;
  ui::Desktop& desktop_;
  std::string bankFolder_;
  exam::ClockSeedSource freshSeeds_;
  bank::GivenSeedsFirst seeds_;
  // Its first draw waits for an import begun earlier, and stopping the draw stops that import.
  bank::BankPaperDrawer drawer_;
  ui::ExamWindow window_;
  std::optional<ExamRecorder> recorder_;
  std::optional<practice::StoreFavourites> favourites_;
};

}  // namespace app
