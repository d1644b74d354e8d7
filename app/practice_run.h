#pragma once
// The practice window on one bank with what goes with it: the practice controller on the
// candidate's records, and the records' notice told over the window once it shows. The program
// makes one when practice is first wanted and keeps it until it ends.

#include <string>
#include <vector>

#include "practice/practice_controller.h"
#include "ui/practice_window.h"

namespace records {
class Store;
}

namespace ui {
class Desktop;
class Speech;
}  // namespace ui

namespace app {

class PracticeRun {
 public:
  // Made while the bank is still read: nothing is practised before showBank(). The parts must
  // outlive the run; store: none keeps nothing (--no-records).
  PracticeRun(ui::Desktop& desktop, ui::Speech& speech, records::Store* store, std::string bankFolder,
              std::string explainBase);
  PracticeRun(const PracticeRun&) = delete;
  PracticeRun& operator=(const PracticeRun&) = delete;

  void showBank(practice::PracticeBank bank) { window_.showBank(std::move(bank)); }
  // Shows and raises the window; a notice the store left is told over it once it shows.
  void show();
  // Practises the run (a handed-in paper's wrong and unanswered questions) under title.
  void practise(practice::PracticeMode mode, std::vector<bank::Question> run, std::string title);

  ui::PracticeWindow& window() { return window_; }
  practice::PracticeController& controller() { return controller_; }

 private:
  ui::Desktop& desktop_;
  records::Store* store_;
  practice::PracticeController controller_;
  ui::PracticeWindow window_;
};

}  // namespace app
