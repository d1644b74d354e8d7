#include "app/theory_exam.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/bank_location.h"
#include "app/command_line.h"
#include "app/exam_run.h"
#include "practice/practice_bank.h"
#include "app/program_windows.h"
#include "app/report_printer.h"
#include "bank/bank_source.h"
#include "exam/clock.h"
#include "bank/question_bank.h"
#include "records/file_size_limit.h"
#include "records/store.h"
#include "ui/font_config.h"
#include "ui/qt_desktop.h"
#include "ui/qt_speech.h"

namespace app {
namespace {

// A site that cannot be used is a usage error.
std::optional<int> refuseSite(const exam::SiteBaseChoice& site) {
  if (site.error.empty()) return std::nullopt;
  std::fprintf(stderr, "theory-exam: %s\n", site.error.c_str());
  return CommandLine::kUsageExitCode;
}

// The candidate's records for this run: none with --no-records or without a home folder.
std::unique_ptr<records::Store> openRecords(const CommandLine& commandLine) {
  if (!commandLine.keepsRecords()) return nullptr;
  const std::string file = recordsFile(bankPlacesOfThisProgram());
  return file.empty() ? nullptr : std::make_unique<records::Store>(file);
}

}  // namespace

int runTheoryExam(int argc, char** argv) {
  records::letWritesFailAtTheFileSizeLimit();
  // The helper reads the bank while Qt sets up and the window is built. Qt has yet to take its
  // own options out of argv; if that changes the folder, the drawer opens the other bank and this
  // import is never used.
  CommandLine commandLine;
  if (const auto exitCode = commandLine.answerBeforeApplication(argc, argv)) return *exitCode;
  // No window, and so no display, for the report.
  if (commandLine.reports()) {
    return printReport(bankFolderToOpen(commandLine.bankFolder()), recordsFile(bankPlacesOfThisProgram()),
                       commandLine.json());
  }
  // Checked before Qt too, so that a bad site is told as such on a machine without a display.
  const char* siteFromEnvironment = std::getenv("THEORY_EXPLAIN_BASE_URL");
  if (const auto exitCode = refuseSite(commandLine.explanationSite(siteFromEnvironment))) return *exitCode;
  bank::BankSource source;
  const std::string earlyPath = bank::bankPath(bankFolderToOpen(commandLine.bankFolder()));
  source.prefetch(earlyPath, bank::paperTables());
  std::optional<practice::PracticeBankReading> practiceBank;
  if (commandLine.practises()) {
    practiceBank.emplace(source, bankFolderToOpen(commandLine.bankFolder()),
                         commandLine.explanationSite(siteFromEnvironment).base);
  }
  std::jthread fontConfig = ui::loadFontConfig();
  QApplication application(argc, argv);
  fontConfig.join();
  if (const auto exitCode = commandLine.answer(QApplication::arguments())) return *exitCode;
  const exam::SiteBaseChoice site = commandLine.explanationSite(siteFromEnvironment);
  if (const auto exitCode = refuseSite(site)) return *exitCode;
  ui::installChineseTranslations();
  const std::string bankFolder = bankFolderToOpen(commandLine.bankFolder());
  ui::QtDesktop desktop;
  exam::SystemClock clock;
  // Started before the window so that its engine can list its voices while the paper is drawn.
  ui::QtSpeech speech;
  const std::unique_ptr<records::Store> store = openRecords(commandLine);
  // Writes that wait for another process's lock are made on this thread once it is free. The
  // store is gone before the application, and its thread with it.
  if (store != nullptr) {
    store->onWake([&application, records = store.get()] {
      QMetaObject::invokeMethod(&application, [records] { records->resume(); }, Qt::QueuedConnection);
    });
  }
  const ExamRunParts parts{source, bankFolder, site.base, desktop, clock, speech, store.get(), commandLine.seeds()};
  ProgramWindows windows(parts);
  if (practiceBank) {
    windows.openPractice(*practiceBank);
  } else {
    // Giving up the first paper's reading ends the program as a window closed would.
    windows.onExamGivenUp([] { QCoreApplication::quit(); });
    windows.openExam(commandLine.rules());
  }
  QApplication::exec();
  return 0;
}

}  // namespace app
