// theory-exam [BANK_DIR]: the mock exam on the bank data.mdb and the pictures in picture/ of
// BANK_DIR, or of the program's own directory when no folder is given.

#include <QApplication>
#include <string>
#include <utility>

#include "bank/bank_paper_drawer.h"
#include "bank/clock.h"
#include "bank/import_prefetch.h"
#include "bank/paper_seed.h"
#include "bank/question_bank.h"
#include "ui/exam_window.h"
#include "ui/font_config.h"
#include "ui/qt_desktop.h"
#include "ui/reading_window.h"

namespace {

std::string bankFolderOf(int argc, char** argv) {
  return argc > 1 ? std::string(argv[1]) : bank::programDirectory();
}

int programMain(int argc, char** argv) {
  // The helper reads the bank while Qt sets up and the window is built. Qt has yet to take its
  // own options out of argv; if that changes the folder, the drawer drops this import.
  bank::ImportPrefetch prefetch({}, bank::bankPath(bankFolderOf(argc, argv)));
  std::jthread fontConfig = ui::loadFontConfig();
  QApplication application(argc, argv);
  fontConfig.join();
  ui::installChineseTranslations();
  if (!ui::runWhileReading([&] { prefetch.wait(); }, [&] { prefetch.cancel(); })) return 0;
  const std::string bankFolder = bankFolderOf(argc, argv);
  ui::QtDesktop desktop;
  bank::SystemClock clock;
  bank::ClockSeedSource seeds(clock);
  bank::BankPaperDrawer drawer(bankFolder, seeds);
  drawer.usePrefetch(std::move(prefetch));
  ui::ExamWindow window(desktop, drawer, clock, bankFolder);
  window.open();
  QApplication::exec();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return programMain(argc, argv); }
