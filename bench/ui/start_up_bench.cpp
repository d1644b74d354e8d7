// Program start to question 1 on screen, for the sample bank and for a bank of 20,000
// questions, beside a bare Qt Widgets program that shows one window of the same size; and to the
// practice window's first paint on the bank of 20,000, and to its start page with the figures of
// every question. The exam
// child runs theory-exam's own start-up (app::runTheoryExam) on the command line "theory-exam
// FOLDER", and only watches for its window's first paint. Each child keeps its records in a
// temporary folder: an empty store, or one that holds 1,000 exams and 20,000 book entries.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/theory_exam.h"
#include "bank_fixture.h"
#include "child_window.h"
#include "records_fill.h"
#include "ui/exam_window.h"
#include "ui/practice_window.h"
#include "ui/window_design.h"

namespace uibench {
namespace {

constexpr const char* kChildFlag = "--child-window";

// Reports on the pipe once a window of type Window has painted while shown(window) holds, then
// ends the process.
template <typename Window>
class FirstPaint final : public QObject {
 public:
  explicit FirstPaint(int fd, bool (*shown)(const Window&) = nullptr) : fd_(fd), shown_(shown) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !reported_ && painted(watched)) {
      reported_ = true;
      QTimer::singleShot(0, [fd = fd_] {
        const char done = 'p';
        (void)!write(fd, &done, 1);
        _exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // The window itself, or (once it has painted) a widget inside it painting afresh.
  bool painted(QObject* watched) const {
    const auto* widget = qobject_cast<QWidget*>(watched);
    const auto* window = widget != nullptr ? qobject_cast<const Window*>(widget->window()) : nullptr;
    if (window == nullptr || (shown_ == nullptr && window != watched)) return false;
    return shown_ == nullptr || shown_(*window);
  }

  int fd_;
  bool (*shown_)(const Window&);
  bool reported_ = false;
};

int bareWindow(int argc, char** argv, int fd) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(ui::kClientWidth, ui::kClientHeight);
  FirstPaint<QWidget> paint(fd);
  window.installEventFilter(&paint);
  window.show();
  return QApplication::exec();
}

int paintFd = -1;

// Called as the program's application object is made, before any of its windows exists.
template <typename Window>
void watchForTheWindow() {
  QCoreApplication::instance()->installEventFilter(new FirstPaint<Window>(paintFd));
}

void watchForPracticeFigures() {
  QCoreApplication::instance()->installEventFilter(
      new FirstPaint<ui::PracticeWindow>(paintFd, [](const ui::PracticeWindow& window) { return !window.reading(); }));
}

int examWindow(char* program, int fd, const std::string& bankFolder) {
  paintFd = fd;
  qAddPreRoutine(watchForTheWindow<ui::ExamWindow>);
  std::string folder = bankFolder;
  char* argv[] = {program, folder.data(), nullptr};
  int argc = 2;
  return app::runTheoryExam(argc, argv);
}

// theory-exam --practice FOLDER until the practice window's first paint, or until it paints its
// start page with the figures of every question of the bank.
int practiceWindow(char* program, int fd, const std::string& bankFolder, bool figures) {
  paintFd = fd;
  qAddPreRoutine(figures ? watchForPracticeFigures : watchForTheWindow<ui::PracticeWindow>);
  std::string folder = bankFolder;
  std::string practice = "--practice";
  char* argv[] = {program, practice.data(), folder.data(), nullptr};
  int argc = 3;
  return app::runTheoryExam(argc, argv);
}

// Milliseconds from starting the child to its first paint.
double timeChild(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::vector<std::string> full = args;
    full.insert(full.begin() + 2, std::to_string(fds[1]));
    std::vector<char*> argv;
    for (std::string& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  close(fds[1]);
  char done = 0;
  const bool painted = read(fds[0], &done, 1) == 1;
  const auto end = std::chrono::steady_clock::now();
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!painted) return -1;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// A km1 bank of 20,000 questions (10,000 of each type the paper draws), made once.
const std::string& bigBank() {
  static const auto bank = [] {
    auto temp = std::make_unique<testbank::TempBank>();
    auto shiti = testbank::questions(0, 1, 10000);
    const auto single = testbank::questions(1, 10001, 10000, 2);
    shiti.insert(shiti.end(), single.begin(), single.end());
    temp->build({"km1", "2024-01-01", "两万题"}, shiti);
    return temp;
  }();
  return bank->folder();
}

// A folder for the children's XDG_DATA_HOME, made once: its records store empty, or filled as
// after long use on the sample bank.
const std::string& recordsHome(bool filled) {
  static const auto make = [](bool full) {
    auto temp = std::make_unique<testbank::TempBank>();
    if (full) recordsbench::fillStore(temp->folder() + "/theory-exam/records.sqlite", {"km1", "机动车驾驶人科目一模拟考试"});
    return temp;
  };
  static const auto empty = make(false);
  static const auto full = make(true);
  return (filled ? full : empty)->folder();
}

void startUp(benchmark::State& state, const std::vector<std::string>& args, bool fullRecords = false) {
  setenv("XDG_DATA_HOME", recordsHome(fullRecords).c_str(), 1);
  for (auto _ : state) {
    const double ms = timeChild(args);
    if (ms < 0) {
      state.SkipWithError("the child did not paint");
      return;
    }
    state.SetIterationTime(ms / 1000);
  }
}

void BM_StartUpBareQtWindow(benchmark::State& state) {
  startUp(state, {"/proc/self/exe", kChildFlag, "bare"});
}

void BM_StartUpSampleBank(benchmark::State& state) {
  startUp(state, {"/proc/self/exe", kChildFlag, "exam", SAMPLE_BANK_DIR});
}

void BM_StartUpSampleBankFullRecords(benchmark::State& state) {
  startUp(state, {"/proc/self/exe", kChildFlag, "exam", SAMPLE_BANK_DIR}, true);
}

void BM_StartUp20000Questions(benchmark::State& state) {
  const std::string folder = bigBank();
  startUp(state, {"/proc/self/exe", kChildFlag, "exam", folder});
}

// Beside BM_StartUp20000Questions in the same run: the ratio of the two is the practice window's
// opening against the exam window's.
void BM_StartUpPractice20000Questions(benchmark::State& state) {
  const std::string folder = bigBank();
  startUp(state, {"/proc/self/exe", kChildFlag, "practice", folder});
}

// The window opens before every question is read; this is until its start page shows the figures.
void BM_StartUpPracticeFigures20000Questions(benchmark::State& state) {
  const std::string folder = bigBank();
  startUp(state, {"/proc/self/exe", kChildFlag, "figures", folder});
}

// Timed from outside the child, one start at a time.
void startUpRuns(benchmark::internal::Benchmark* b) {
  b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_StartUpBareQtWindow)->Apply(startUpRuns);
BENCHMARK(BM_StartUpSampleBank)->Apply(startUpRuns);
BENCHMARK(BM_StartUpSampleBankFullRecords)->Apply(startUpRuns);
BENCHMARK(BM_StartUp20000Questions)->Apply(startUpRuns);
BENCHMARK(BM_StartUpPractice20000Questions)->Apply(startUpRuns);
BENCHMARK(BM_StartUpPracticeFigures20000Questions)->Apply(startUpRuns);

}  // namespace

int runChildIfAsked(int argc, char** argv) {
  if (argc < 4 || std::string(argv[1]) != kChildFlag) return -1;
  const int fd = std::atoi(argv[2]);
  const std::string what = argv[3];
  int qtArgc = 1;
  if (what == "bare") return bareWindow(qtArgc, argv, fd);
  if (what == "exam" && argc >= 5) return examWindow(argv[0], fd, argv[4]);
  if ((what == "practice" || what == "figures") && argc >= 5) return practiceWindow(argv[0], fd, argv[4], what == "figures");
  return 2;
}

}  // namespace uibench
