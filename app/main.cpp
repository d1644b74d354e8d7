// theory-exam [BANK_DIR]: the mock exam on the bank data.mdb and the pictures in picture/ of
// BANK_DIR, or of the program's own directory when no folder is given.

#include <QApplication>
#include <string>

#include "bank/clock.h"
#include "bank/paper_seed.h"
#include "bank/question_bank.h"
#include "ui/exam_window.h"
#include "ui/qt_desktop.h"

namespace {

int programMain(int argc, char** argv) {
  QApplication application(argc, argv);
  ui::installFatalMessageBox();
  const std::string bankFolder = argc > 1 ? std::string(argv[1]) : bank::programDirectory();
  ui::QtDesktop desktop;
  bank::SystemClock clock;
  bank::ClockSeedSource seeds(clock);
  ui::ExamWindow window(desktop, clock, seeds, bankFolder);
  window.open();
  QApplication::exec();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return programMain(argc, argv); }
