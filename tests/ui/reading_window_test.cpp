// The reading window: it stays away from a quick read, shows up when a read takes a while, goes
// away by itself when the read ends, and closing it kills the import helper at once, at start-up
// and when a new paper has to read a bank that changed on disk.

#include "ui/reading_window.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bank/bank_errors.h"
#include "bank/bank_import.h"
#include "bank/bank_paper_drawer.h"
#include "bank/paper_seed.h"
#include "bank/question_bank.h"
#include "bank/bank_source.h"
#include "bank_fixture.h"
#include "paper_fakes.h"
#include "paper_values.h"
#include "recording_desktop.h"
#include "ui/exam_window.h"
#include "ui/reading_paper_drawer.h"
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

TEST(ReadingWindow, AQuickReadShowsNothing) {
  ShowRecorder recorder;
  int cancels = 0;
  EXPECT_TRUE(ui::runWhileReading([] { std::this_thread::sleep_for(50ms); }, [&] { ++cancels; }, 500ms));
  EXPECT_EQ(cancels, 0);
  EXPECT_TRUE(recorder.shown.empty());
}

TEST(ReadingWindow, ASlowReadShowsTheWindowAfterTheDelayUntilItEnds) {
  ShowRecorder recorder;
  int cancels = 0;
  bool shownWhileReading = false;
  EXPECT_TRUE(ui::runWhileReading(
      [&] {
        std::this_thread::sleep_for(1500ms);
        shownWhileReading = recorder.shows > 0;
      },
      [&] { ++cancels; }, 500ms));
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_GE(recorder.shown[0], 500ms);
  EXPECT_TRUE(shownWhileReading);
  EXPECT_EQ(shownReadingWindow(), nullptr) << "the window goes with the read";
  EXPECT_EQ(cancels, 0);
}

TEST(ReadingWindow, AnExceptionFromTheWorkReachesTheCaller) {
  EXPECT_THROW(ui::runWhileReading([] { throw bank::OpenError(bank::PaperError::Kind::Damaged, "no"); }, [] {}, 500ms), bank::OpenError);
}

// The candidate closes the exam window while a read runs: the application quits, and the read is
// cancelled rather than waited for.
TEST(ReadingWindow, AnApplicationThatQuitsCancelsTheWork) {
  std::atomic<bool> stop = false;
  int cancels = 0;
  bool ranToItsEnd = true;
  QTimer::singleShot(0, qApp, [&] {
    QTimer::singleShot(200ms, qApp, [] { QCoreApplication::quit(); });
    ranToItsEnd = ui::runWhileReading(
        [&] {
          for (int waits = 0; waits < 600 && !stop; ++waits) std::this_thread::sleep_for(5ms);
        },
        [&] {
          ++cancels;
          stop = true;
        },
        500ms);
  });
  const auto start = Clock::now();
  QApplication::exec();
  EXPECT_FALSE(ranToItsEnd);
  EXPECT_EQ(cancels, 1);
  EXPECT_LT(Clock::now() - start, 2s);
}

// A helper that would read for half a minute: the window appears, the candidate closes it, and
// the helper is gone at once.
TEST(ReadingWindow, ClosingTheWindowStopsTheImport) {
  testbank::TempBank bank;
  bank.buildTables({{"config", "ksmode,explaindate:datetime,title\nkm4,2020-01-02,t\n"},
                    {"shiti", "id:long,type:integer,title\n1,0,q\n"}});
  const std::string pidFile = bank.folder() + "/helper.pid";
  bank::ImportLimits limits;
  limits.helperPath = bank.folder() + "/slow-helper";
  limits.wallMilliseconds = 60000;
  std::ofstream(limits.helperPath) << "#!/bin/sh\necho $$ > '" << pidFile << "'\nexec sleep 30\n";
  fs::permissions(limits.helperPath, fs::perms::owner_all);
  const std::string path = bank.folder() + "/data.mdb";
  bank::BankSource source(limits);
  source.prefetch(path);

  ShowRecorder recorder;
  Clock::time_point closed;
  QTimer::singleShot(900ms, &recorder, [&] {
    if (ui::ReadingWindow* window = shownReadingWindow()) {
      closed = Clock::now();
      window->close();
    }
  });
  EXPECT_FALSE(ui::runWhileReading([&] { source.wait(path); }, [&] { source.stop(); }, 500ms));
  ASSERT_NE(closed, Clock::time_point()) << "the window never showed";
  EXPECT_LT(Clock::now() - closed, 2s);
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_GE(recorder.shown[0], 500ms);

  pid_t pid = 0;
  std::ifstream(pidFile) >> pid;
  ASSERT_GT(pid, 0);
  EXPECT_NE(::kill(pid, 0), 0) << "the helper still runs";
  try {
    source.open(path);
    ADD_FAILURE() << "opened";
  } catch (const bank::OpenError& e) {
    EXPECT_EQ(e.kind(), bank::PaperError::Kind::Stopped) << e.what();
  }
}

// The exam on a real bank whose helper turns slow when the test lays a marker beside it: the
// marker holds how long the helper waits before it reads, or "forever". The candidate sits a
// paper, the bank changes on disk, and 重新出卷 has to read it again.
class NewPaperReadingTest : public testing::Test {
 protected:
  void SetUp() override {
    buildBank("t");
    limits.helperPath = bank.folder() + "/sometimes-slow";
    limits.wallMilliseconds = 60000;
    const std::string helper = bank::helperOfProgramIn(bank::programDirectory());
    std::ofstream(limits.helperPath) << "#!/bin/sh\necho $$ > '" << pidFile() << "'\n"
                                     << "if [ -e '" << marker() << "' ]; then\n"
                                     << "  read wait < '" << marker() << "'\n"
                                     << "  if [ \"$wait\" = forever ]; then exec sleep 30; fi\n"
                                     << "  sleep \"$wait\"\n"
                                     << "fi\n"
                                     << "exec '" << helper << "' \"$@\"\n";
    fs::permissions(limits.helperPath, fs::perms::owner_all);
    drawer = std::make_unique<bank::BankPaperDrawer>(bank.folder(), seeds, limits);
    reading = std::make_unique<ui::ReadingPaperDrawer>(*drawer, 500ms);
    window = std::make_unique<ui::ExamWindow>(desktop, *reading, clock, bank.folder());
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
  std::string marker() const { return bank.folder() + "/slow"; }
  pid_t helperPid() const {
    pid_t pid = 0;
    std::ifstream(pidFile()) >> pid;
    return pid;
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
  testbank::FakeClock clock;
  uitest::RecordingDesktop desktop;
  std::unique_ptr<bank::BankPaperDrawer> drawer;
  std::unique_ptr<ui::ReadingPaperDrawer> reading;
  std::unique_ptr<ui::ExamWindow> window;
};

TEST_F(NewPaperReadingTest, ClosingTheWindowKeepsTheReviewAndKillsTheHelper) {
  ShowRecorder recorder;
  ASSERT_TRUE(window->open());
  EXPECT_TRUE(recorder.shown.empty()) << "the first read was quick";
  ASSERT_EQ(window->session().paperSize(), 45);
  submitAndChangeTheBank("forever");
  const std::int32_t score = window->session().score();
  const std::size_t boxes = desktop.boxes.size();

  Clock::time_point closed;
  QTimer::singleShot(900ms, &recorder, [&] {
    if (ui::ReadingWindow* shown = shownReadingWindow()) {
      closed = Clock::now();
      shown->close();
    }
  });
  QTest::mouseClick(button("newPaper"), Qt::LeftButton);
  ASSERT_NE(closed, Clock::time_point()) << "the window never showed";
  EXPECT_LT(Clock::now() - closed, 2s);
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_GE(recorder.shown[0], 500ms);
  const pid_t pid = helperPid();
  ASSERT_GT(pid, 0);
  EXPECT_NE(::kill(pid, 0), 0) << "the helper still runs";
  EXPECT_EQ(window->session().state(), exam::State::Reviewing);
  EXPECT_EQ(window->session().score(), score);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("t"));
  EXPECT_EQ(desktop.boxes.size(), boxes) << "giving up is no error";

  fs::remove(marker());
  QTest::mouseClick(button("newPaper"), Qt::LeftButton);
  EXPECT_EQ(recorder.shown.size(), 1u) << "a quick read shows nothing";
  EXPECT_EQ(window->session().state(), exam::State::Answering);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("changed"));
}

// A read that takes a while shows the window until the new paper is there.
TEST_F(NewPaperReadingTest, ASlowReadShowsTheWindowUntilTheNewPaperArrives) {
  ShowRecorder recorder;
  ASSERT_TRUE(window->open());
  submitAndChangeTheBank("1.5");
  QTest::mouseClick(button("newPaper"), Qt::LeftButton);
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_GE(recorder.shown[0], 500ms);
  EXPECT_EQ(shownReadingWindow(), nullptr);
  EXPECT_EQ(window->session().state(), exam::State::Answering);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("changed"));
  EXPECT_EQ(window->session().currentQuestion(), 1);
}

}  // namespace
