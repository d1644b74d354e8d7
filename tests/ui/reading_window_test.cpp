// Papers drawn off the window's thread under the reading window: it stays away from a quick draw,
// shows up when a draw takes a while, goes away by itself when the draw ends, and closing it
// stops the draw (killing the import helper at once) at start-up and when a new paper has to
// read a bank that changed on disk; so does closing the exam window during a draw.

#include "ui/reading_window.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bank/bank_import.h"
#include "bank/bank_paper_drawer.h"
#include "bank/bank_source.h"
#include "bank/paper_seed.h"
#include "bank/question_bank.h"
#include "bank_fixture.h"
#include "drawn_paper.h"
#include "fake_clock.h"
#include "paper_values.h"
#include "recording_desktop.h"
#include "ui/async_paper_drawer.h"
#include "ui/exam_window.h"
#include "ui/owner_drawn_button.h"
#include "window_controls.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

ui::ReadingWindow* shownReadingWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<ui::ReadingWindow*>(widget); window && window->isVisible()) return window;
  }
  return nullptr;
}

// When reading windows were shown, counted from the recorder's making.
class ShowRecorder final : public QObject {
 public:
  ShowRecorder() { qApp->installEventFilter(this); }
  ~ShowRecorder() override { qApp->removeEventFilter(this); }
  std::vector<std::chrono::milliseconds> shown;
  std::atomic<int> shows = 0;  // for other threads

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<ui::ReadingWindow*>(watched)) {
      shown.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_));
      ++shows;
    }
    return false;
  }

 private:
  const Clock::time_point start_ = Clock::now();
};

TEST(ReadingWindow, SaysThatTheBankIsBeingRead) {
  ui::ReadingWindow window;
  EXPECT_EQ(window.text(), QStringLiteral("正在读取题库…"));
  EXPECT_TRUE(window.isModal());
}

// A drawer whose draw takes takesMs, or until it is stopped; it counts its draws and stops.
class SlowDrawer final : public bank::PaperDrawer {
 public:
  explicit SlowDrawer(int ms) : takesMs(ms) {}
  bank::DrawResult draw() override {
    ++draws;
    const auto end = Clock::now() + std::chrono::milliseconds(takesMs);
    while (Clock::now() < end && !stopped_) std::this_thread::sleep_for(5ms);
    if (stopped_) return examtest::failure(bank::PaperError::Kind::Stopped, "/bank/data.mdb");
    if (shows != nullptr) shownWhileDrawing = *shows > 0;
    return {examtest::km4Paper(), {}};
  }
  void stopDrawing() override {
    ++stops;
    stopped_ = true;
  }
  std::atomic<int> takesMs;
  std::atomic<int> draws = 0;
  std::atomic<int> stops = 0;
  const std::atomic<int>* shows = nullptr;  // a ShowRecorder's count
  std::atomic<bool> shownWhileDrawing = false;

 private:
  std::atomic<bool> stopped_ = false;
};

// The results an AsyncPaperDrawer hands back.
struct Results {
  std::vector<bank::DrawResult> drawn;
  ui::AsyncPaperDrawer::Drawn receiver() {
    return [this](bank::DrawResult result) { drawn.push_back(std::move(result)); };
  }
  bool waitForOne() {
    return QTest::qWaitFor([&] { return !drawn.empty(); }, 10000);
  }
};

TEST(AsyncPaperDrawer, AQuickDrawShowsNothing) {
  ShowRecorder recorder;
  SlowDrawer drawer(50);
  Results results;
  ui::AsyncPaperDrawer async(drawer, results.receiver(), 500ms);
  async.requestPaper();
  EXPECT_TRUE(results.drawn.empty()) << "the paper comes from the event loop";
  ASSERT_TRUE(results.waitForOne());
  EXPECT_FALSE(results.drawn[0].error);
  EXPECT_EQ(results.drawn[0].paper.questions.size(), 50u);
  EXPECT_EQ(drawer.stops, 0);
  EXPECT_TRUE(recorder.shown.empty());
}

TEST(AsyncPaperDrawer, ASlowDrawShowsTheReadingWindowAfterTheDelayUntilItEnds) {
  ShowRecorder recorder;
  SlowDrawer drawer(1500);
  drawer.shows = &recorder.shows;
  Results results;
  ui::AsyncPaperDrawer async(drawer, results.receiver(), 500ms);
  async.requestPaper();
  ASSERT_TRUE(results.waitForOne());
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_GE(recorder.shown[0], 500ms);
  EXPECT_TRUE(drawer.shownWhileDrawing);
  EXPECT_EQ(shownReadingWindow(), nullptr) << "the window goes with the draw";
  EXPECT_FALSE(results.drawn[0].error);
  EXPECT_EQ(drawer.stops, 0);

  async.requestPaper();
  ASSERT_TRUE(QTest::qWaitFor([&] { return results.drawn.size() == 2; }, 10000));
  EXPECT_EQ(drawer.draws, 2);
  EXPECT_EQ(recorder.shown.size(), 2u) << "each slow draw shows the window anew";
}

// The paper that arrives as the candidate gives up is not used: the candidate asked for none.
TEST(AsyncPaperDrawer, ClosingTheReadingWindowStopsTheDrawAndHandsBackStopped) {
  ShowRecorder recorder;
  SlowDrawer drawer(30000);
  Results results;
  ui::AsyncPaperDrawer async(drawer, results.receiver(), 500ms);
  async.requestPaper();
  ASSERT_TRUE(QTest::qWaitFor([] { return shownReadingWindow() != nullptr; }, 10000));
  const auto closed = Clock::now();
  shownReadingWindow()->close();
  ASSERT_TRUE(results.waitForOne());
  EXPECT_LT(Clock::now() - closed, 2s);
  EXPECT_EQ(drawer.stops, 1);
  ASSERT_TRUE(results.drawn[0].error);
  EXPECT_EQ(results.drawn[0].error->kind, bank::PaperError::Kind::Stopped);
  EXPECT_EQ(shownReadingWindow(), nullptr);
}

// A drawer as the bank's: a stop reaches only the reading under way, and the reading begins a
// while after the draw does (the thread's start, the file's checks).
class LateReadingDrawer final : public bank::PaperDrawer {
 public:
  bank::DrawResult draw() override {
    std::this_thread::sleep_for(100ms);
    const int stopsBefore = stops;
    const auto end = Clock::now() + 20s;
    while (Clock::now() < end && stops == stopsBefore) std::this_thread::sleep_for(5ms);
    stoppedWhileReading = stops != stopsBefore;
    return examtest::failure(bank::PaperError::Kind::Stopped, "/bank/data.mdb");
  }
  void stopDrawing() override { ++stops; }
  std::atomic<int> stops = 0;
  std::atomic<bool> stoppedWhileReading = false;
};

// The window closes the moment a paper is asked for, before the draw has begun to read.
TEST(AsyncPaperDrawer, AStopBeforeTheReadingBeginsStillEndsIt) {
  LateReadingDrawer drawer;
  Results results;
  const auto start = Clock::now();
  {
    ui::AsyncPaperDrawer async(drawer, results.receiver(), 500ms);
    async.requestPaper();
  }
  EXPECT_LT(Clock::now() - start, 10s) << "the reading was waited for instead of stopped";
  EXPECT_TRUE(drawer.stoppedWhileReading);
}

TEST(AsyncPaperDrawerDeathTest, AnExceptionFromTheDrawEndsTheProgram) {
  class ThrowingDrawer final : public bank::PaperDrawer {
    bank::DrawResult draw() override { throw std::runtime_error("no paper today"); }
  };
  EXPECT_DEATH(
      {
        ThrowingDrawer drawer;
        Results results;
        ui::AsyncPaperDrawer async(drawer, results.receiver(), 500ms);
        async.requestPaper();
        results.waitForOne();
      },
      "no paper today");
}

// The exam window over a drawer that takes its time: the candidate may give up the first paper,
// or close the window while a new one is drawn.
class SlowExamTest : public testing::Test {
 protected:
  void openOn(int takesMs) {
    drawer = std::make_unique<SlowDrawer>(takesMs);
    window = std::make_unique<ui::ExamWindow>(desktop, *drawer, clock, "/no/bank");
    QObject::connect(window.get(), &ui::ExamWindow::startGivenUp, [this] { ++givenUp; });
    window->open();
  }

  uitest::RecordingDesktop desktop;
  examtest::FakeClock clock;
  std::unique_ptr<SlowDrawer> drawer;
  std::unique_ptr<ui::ExamWindow> window;
  int givenUp = 0;
};

// The reading window is the only window until the paper is there; it goes, and the exam window
// stays: the application, which quits when its last window closes, goes on.
TEST_F(SlowExamTest, ASlowFirstPaperShowsTheReadingWindowAndThenTheExam) {
  ShowRecorder recorder;
  openOn(1200);
  EXPECT_FALSE(window->isVisible());
  bool shownAtTheEnd = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!window->isVisible()) return;
    poll.stop();
    QTimer::singleShot(300ms, [&] {
      shownAtTheEnd = window->isVisible();
      QCoreApplication::quit();
    });
  });
  poll.start(20ms);
  QTimer::singleShot(15s, [] { QCoreApplication::quit(); });
  QApplication::exec();
  EXPECT_TRUE(shownAtTheEnd) << "the application quit by itself";
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_GE(recorder.shown[0], 500ms);
  EXPECT_EQ(window->session().state(), exam::State::Answering);
  EXPECT_EQ(givenUp, 0);
}

TEST_F(SlowExamTest, GivingUpTheFirstPaperShowsNoWindowAndTellsTheProgram) {
  openOn(30000);
  ASSERT_TRUE(QTest::qWaitFor([] { return shownReadingWindow() != nullptr; }, 10000));
  shownReadingWindow()->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return givenUp > 0; }, 2000));
  EXPECT_EQ(givenUp, 1);
  EXPECT_EQ(drawer->stops, 1);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->session().state(), exam::State::NotStarted);
  EXPECT_TRUE(desktop.boxes.empty());
}

// The candidate closes the exam window while a new paper is drawn: the application quits, and
// the draw is stopped rather than waited for.
TEST_F(SlowExamTest, ClosingTheExamWindowDuringADrawStopsIt) {
  openOn(0);
  ASSERT_TRUE(uitest::waitForPaper(*window));
  ASSERT_TRUE(window->isVisible());
  uitest::control<QPushButton>(*window, QStringLiteral("submit"))->click();
  ASSERT_EQ(window->session().state(), exam::State::Reviewing);
  drawer->takesMs = 30000;
  uitest::control<QPushButton>(*window, QStringLiteral("newPaper"))->click();
  ASSERT_EQ(window->session().state(), exam::State::Drawing);
  QTimer::singleShot(100ms, window.get(), [this] { window->close(); });
  QTimer::singleShot(15s, [] { QCoreApplication::quit(); });
  const auto start = Clock::now();
  QApplication::exec();
  EXPECT_LT(Clock::now() - start, 5s) << "the application did not quit with its window";
  const auto closed = Clock::now();
  window.reset();
  EXPECT_LT(Clock::now() - closed, 2s);
  EXPECT_EQ(drawer->stops, 1);
  EXPECT_EQ(drawer->draws, 2);
}

// The exam on a real bank whose helper turns slow when the test lays a marker beside it: the
// marker holds how long the helper waits before it reads, or "forever". The candidate sits a
// paper, the bank changes on disk, and 重新出卷 has to read it again.
class SometimesSlowBankTest : public testing::Test {
 protected:
  void SetUp() override {
    buildBank("t");
    limits.helperPath = bank.folder() + "/sometimes-slow";
    limits.wallMilliseconds = 60000;
    const std::string helper = bank::helperOfProgramIn(bank::programDirectory());
    std::ofstream(limits.helperPath) << "#!/bin/sh\necho $$ > '" << pidFile() << "'\n"
                                     << "echo run >> '" << runsFile() << "'\n"
                                     << "if [ -e '" << marker() << "' ]; then\n"
                                     << "  read wait < '" << marker() << "'\n"
                                     << "  if [ \"$wait\" = forever ]; then exec sleep 30; fi\n"
                                     << "  sleep \"$wait\"\n"
                                     << "fi\n"
                                     << "exec '" << helper << "' \"$@\"\n";
    fs::permissions(limits.helperPath, fs::perms::owner_all);
    drawer = std::make_unique<bank::BankPaperDrawer>(bank.folder(), seeds, limits);
  }

  void openWindow() {
    window = std::make_unique<ui::ExamWindow>(desktop, *drawer, clock, bank.folder());
    window->open();
    ASSERT_TRUE(uitest::waitForPaper(*window));
  }
  void buildBank(const std::string& caption) {
    std::string shiti = "id:long,type:integer,title,item1,item2,item3,item4,answer:long\n";
    for (int id = 1; id <= 60; ++id) shiti += std::to_string(id) + "," + std::to_string(id % 3) + ",q,A,B,C,D,1\n";
    bank.buildTables({{"config", "ksmode,explaindate:datetime,title\nkm4,2020-01-02," + caption + "\n"}, {"shiti", shiti}});
  }
  QPushButton* button(const char* name) const {
    return uitest::control<QPushButton>(*window, QString::fromLatin1(name));
  }
  std::string pidFile() const { return bank.folder() + "/helper.pid"; }
  std::string runsFile() const { return bank.folder() + "/helper.runs"; }
  std::string marker() const { return bank.folder() + "/slow"; }
  pid_t helperPid() const {
    pid_t pid = 0;
    std::ifstream(pidFile()) >> pid;
    return pid;
  }
  int helperRuns() const {
    std::ifstream runs(runsFile());
    int count = 0;
    for (std::string line; std::getline(runs, line);) ++count;
    return count;
  }

  // Sits the paper on show to its review, then rebuilds the bank on disk and makes its next read
  // wait `wait`.
  void submitAndChangeTheBank(const std::string& wait) {
    QTest::mouseClick(button("submit"), Qt::LeftButton);
    ASSERT_EQ(window->session().state(), exam::State::Reviewing);
    std::this_thread::sleep_for(20ms);  // a modification time of its own
    buildBank("changed");
    std::ofstream(marker()) << wait << "\n";
  }

  testbank::TempBank bank;
  bank::ImportLimits limits;
  bank::FixedSeedSource seeds{{0.5}};
  examtest::FakeClock clock;
  uitest::RecordingDesktop desktop;
  std::unique_ptr<bank::BankPaperDrawer> drawer;
  std::unique_ptr<ui::ExamWindow> window;
};

TEST_F(SometimesSlowBankTest, ClosingTheWindowKeepsTheReviewAndKillsTheHelper) {
  ShowRecorder recorder;
  openWindow();
  EXPECT_TRUE(recorder.shown.empty()) << "the first read was quick";
  ASSERT_EQ(window->session().paperSize(), 45);
  uitest::control<ui::OwnerDrawnButton>(*window, uitest::numbered("card", 2))->click();
  uitest::control<QRadioButton>(*window, uitest::numbered("optionRadio", 1))->click();
  submitAndChangeTheBank("forever");
  const std::int32_t score = window->session().score();
  const std::size_t boxes = desktop.boxes.size();
  clock.time += 10.0 / 86400;
  QMetaObject::invokeMethod(uitest::control<QTimer>(*window, QStringLiteral("clock")), "timeout");
  const QString time = uitest::control<QLabel>(*window, QStringLiteral("time"))->text();
  std::vector<exam::CardLook> looks;
  for (std::int32_t n = 1; n <= 50; ++n) looks.push_back(window->session().cardLook(n));

  Clock::time_point closed;
  QTimer::singleShot(900ms, &recorder, [&] {
    if (ui::ReadingWindow* shown = shownReadingWindow()) {
      closed = Clock::now();
      shown->close();
    }
  });
  QTest::mouseClick(button("newPaper"), Qt::LeftButton);
  EXPECT_EQ(window->session().state(), exam::State::Drawing);
  ASSERT_TRUE(uitest::waitForPaper(*window));
  ASSERT_NE(closed, Clock::time_point()) << "the window never showed";
  EXPECT_LT(Clock::now() - closed, 2s);
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_GE(recorder.shown[0], 500ms);
  const pid_t pid = helperPid();
  ASSERT_GT(pid, 0);
  EXPECT_NE(::kill(pid, 0), 0) << "the helper still runs";
  EXPECT_EQ(window->session().state(), exam::State::Reviewing);
  EXPECT_EQ(window->session().score(), score);
  EXPECT_EQ(window->session().answer(2), 1);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("t"));
  EXPECT_EQ(uitest::control<QLabel>(*window, QStringLiteral("time"))->text(), time);
  for (std::int32_t n = 1; n <= 50; ++n) EXPECT_EQ(window->session().cardLook(n), looks[static_cast<std::size_t>(n - 1)]) << n;
  EXPECT_EQ(desktop.boxes.size(), boxes) << "giving up is no error";

  fs::remove(marker());
  QTest::mouseClick(button("newPaper"), Qt::LeftButton);
  ASSERT_TRUE(uitest::waitForPaper(*window));
  EXPECT_EQ(recorder.shown.size(), 1u) << "a quick read shows nothing";
  EXPECT_EQ(window->session().state(), exam::State::Answering);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("changed"));
}

// A read that takes a while shows the window until the new paper is there; meanwhile the
// window's clock, stopped by the submission, stays stopped.
TEST_F(SometimesSlowBankTest, ASlowReadShowsTheWindowUntilTheNewPaperArrives) {
  ShowRecorder recorder;
  openWindow();
  submitAndChangeTheBank("1.5");
  QTest::mouseClick(button("newPaper"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return shownReadingWindow() != nullptr; }, 10000));
  EXPECT_EQ(window->session().state(), exam::State::Drawing);
  EXPECT_FALSE(uitest::control<QTimer>(*window, QStringLiteral("clock"))->isActive());
  ASSERT_TRUE(uitest::waitForPaper(*window));
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_GE(recorder.shown[0], 500ms);
  EXPECT_EQ(shownReadingWindow(), nullptr);
  EXPECT_EQ(window->session().state(), exam::State::Answering);
  EXPECT_TRUE(uitest::control<QTimer>(*window, QStringLiteral("clock"))->isActive());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("changed"));
  EXPECT_EQ(window->session().currentQuestion(), 1);
}

// At start-up the helper reads the bank before the window exists; the first paper comes from
// that read, and giving it up kills that helper at once and ends the start.
TEST_F(SometimesSlowBankTest, AtStartUpTheFirstPaperTakesOverTheReadBegunBefore) {
  bank::BankSource source(limits);
  source.prefetch(bank::bankPath(bank.folder()), bank::paperTables());
  bank::BankPaperDrawer startDrawer(source, bank.folder(), seeds);
  ui::ExamWindow starting(desktop, startDrawer, clock, bank.folder());
  starting.open();
  ASSERT_TRUE(uitest::waitForPaper(starting));
  EXPECT_EQ(starting.session().paperSize(), 45);
  EXPECT_EQ(helperRuns(), 1);
}

TEST_F(SometimesSlowBankTest, AtStartUpGivingUpTheReadKillsTheHelperBegunBefore) {
  std::ofstream(marker()) << "forever\n";
  bank::BankSource source(limits);
  source.prefetch(bank::bankPath(bank.folder()), bank::paperTables());
  bank::BankPaperDrawer startDrawer(source, bank.folder(), seeds);
  ui::ExamWindow starting(desktop, startDrawer, clock, bank.folder());
  int givenUp = 0;
  QObject::connect(&starting, &ui::ExamWindow::startGivenUp, [&] { ++givenUp; });
  ShowRecorder recorder;
  starting.open();
  ASSERT_TRUE(QTest::qWaitFor([] { return shownReadingWindow() != nullptr; }, 10000));
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_GE(recorder.shown[0], 500ms);
  const auto closed = Clock::now();
  shownReadingWindow()->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return givenUp > 0; }, 10000));
  EXPECT_LT(Clock::now() - closed, 2s);
  const pid_t pid = helperPid();
  ASSERT_GT(pid, 0);
  EXPECT_NE(::kill(pid, 0), 0) << "the helper still runs";
  EXPECT_EQ(helperRuns(), 1);
  EXPECT_FALSE(starting.isVisible());
  EXPECT_TRUE(desktop.boxes.empty());
}

}  // namespace
