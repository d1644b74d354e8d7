#include "app/theory_exam.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/bank_location.h"
#include "app/command_line.h"
#include "app/exam_recorder.h"
#include "app/recorded_paper.h"
#include "bank/bank_image.h"
#include "bank/bank_paper_drawer.h"
#include "bank/bank_source.h"
#include "bank/clock.h"
#include "bank/paper_seed.h"
#include "bank/question_bank.h"
#include "bank/subject_rules.h"
#include "ui/exam_window.h"
#include "ui/font_config.h"
#include "ui/qt_desktop.h"
#include "ui/qt_speech.h"
#include "ui/resume_question.h"

namespace app {
namespace {

// A site that cannot be used is a usage error.
std::optional<int> refuseSite(const exam::SiteBaseChoice& site) {
  if (site.error.empty()) return std::nullopt;
  std::fprintf(stderr, "theory-exam: %s\n", site.error.c_str());
  return CommandLine::kUsageExitCode;
}

// How often the paper being answered is saved besides at every answer, so that the time left
// survives a crash to within this.
constexpr int kSaveMilliseconds = 30'000;

// The candidate's records for this run: none with --no-records or without a home folder.
std::unique_ptr<records::Store> openRecords(const CommandLine& commandLine) {
  if (!commandLine.keepsRecords()) return nullptr;
  const std::string file = recordsFile(bankPlacesOfThisProgram());
  return file.empty() ? nullptr : std::make_unique<records::Store>(file);
}

// Offers the paper a killed run left on this bank. Going on reads its questions again;
// otherwise, or when the bank no longer holds them as they were, the paper on show is the new
// one, its time counted from now.
void offerUnfinished(ui::ExamWindow& window, ExamRecorder& recorder, bank::BankSource& source,
                     const std::string& bankFolder) {
  const exam::Session& session = window.session();
  const auto saved = recorder.unfinished(session);
  if (!saved) return;
  if (ui::askToResume(&window, resumeQuestion(*saved))) {
    std::vector<std::int32_t> ids;
    for (const records::PaperQuestion& q : saved->questions) ids.push_back(q.id);
    std::optional<bank::Paper> paper = readPaperAgain(source, bankFolder, ids, saved->seeds);
    const auto resumption = paper ? ExamRecorder::resumption(*saved, *paper) : std::nullopt;
    if (resumption) {
      window.resume(bank::DrawResult{std::move(*paper), {}}, *resumption);
      recorder.adopt(*saved, session);
      return;
    }
    ui::tellAboutRecords(&window, "题库已有改动，不再含有上次试卷的题目，现在重新出卷。");
  }
  recorder.discard(*saved);
  const std::int64_t limit = std::int64_t{bank::subjectRules(session.paper().settings.subject).minutes} * 60;
  window.resume(bank::DrawResult{session.paper(), {}}, exam::Resumption{{}, {exam::CardLook::Current}, 1, limit});
  recorder.save(session);
}

}  // namespace

int runTheoryExam(int argc, char** argv) {
  // The helper reads the bank while Qt sets up and the window is built. Qt has yet to take its
  // own options out of argv; if that changes the folder, the drawer opens the other bank and this
  // import is never used.
  CommandLine commandLine;
  if (const auto exitCode = commandLine.answerBeforeApplication(argc, argv)) return *exitCode;
  // Checked before Qt too, so that a bad site is told as such on a machine without a display.
  const char* siteFromEnvironment = std::getenv("THEORY_EXPLAIN_BASE_URL");
  if (const auto exitCode = refuseSite(commandLine.explanationSite(siteFromEnvironment))) return *exitCode;
  bank::BankSource source;
  const std::string earlyPath = bank::bankPath(bankFolderToOpen(commandLine.bankFolder()));
  source.prefetch(earlyPath, bank::paperTables());
  std::jthread fontConfig = ui::loadFontConfig();
  QApplication application(argc, argv);
  fontConfig.join();
  if (const auto exitCode = commandLine.answer(QApplication::arguments())) return *exitCode;
  const exam::SiteBaseChoice site = commandLine.explanationSite(siteFromEnvironment);
  if (const auto exitCode = refuseSite(site)) return *exitCode;
  ui::installChineseTranslations();
  const std::string bankFolder = bankFolderToOpen(commandLine.bankFolder());
  ui::QtDesktop desktop;
  bank::SystemClock clock;
  bank::ClockSeedSource freshSeeds(clock);
  bank::GivenSeedsFirst seeds(commandLine.seeds(), freshSeeds);
  // Its first draw waits for the import begun above, and stopping the draw stops that import.
  bank::BankPaperDrawer drawer(source, bankFolder, seeds);
  // Started before the window so that its engine can list its voices while the paper is drawn.
  ui::QtSpeech speech;
  ui::ExamWindow window(desktop, drawer, clock, bankFolder, site.base, commandLine.rules());
  window.useSpeech(speech);
  const std::unique_ptr<records::Store> store = openRecords(commandLine);
  std::optional<ExamRecorder> recorder;
  if (store) {
    recorder.emplace(*store, [&window](const std::string& notice) { ui::tellAboutRecords(&window, notice); });
    window.observeSession(*recorder);
    // Once the window shows the first paper: the question is asked over it.
    recorder->onFirstPaper([&] {
      QTimer::singleShot(0, &window, [&] {
        recorder->tellNotice();
        offerUnfinished(window, *recorder, source, bankFolder);
      });
    });
  }
  // Giving up the first paper's reading ends the program as a window closed would.
  QObject::connect(&window, &ui::ExamWindow::startGivenUp, &application, &QCoreApplication::quit);
  window.open();
  QTimer saving;
  if (recorder) {
    QObject::connect(&saving, &QTimer::timeout, [&] { recorder->save(window.session()); });
    saving.start(kSaveMilliseconds);
  }
  QApplication::exec();
  if (recorder) recorder->closedByCandidate();
  return 0;
}

}  // namespace app
