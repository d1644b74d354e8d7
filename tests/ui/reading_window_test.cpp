// The reading window: it stays away from a quick read, shows up when a read takes a while, goes
// away by itself when the read ends, and closing it kills the import helper at once.

#include "ui/reading_window.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bank/bank_file_check.h"
#include "bank/bank_errors.h"
#include "bank/record_set.h"
#include "bank_fixture.h"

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
  bank::ImportPrefetch prefetch(limits, path);

  ShowRecorder recorder;
  Clock::time_point closed;
  QTimer::singleShot(900ms, &recorder, [&] {
    if (ui::ReadingWindow* window = shownReadingWindow()) {
      closed = Clock::now();
      window->close();
    }
  });
  EXPECT_FALSE(ui::runWhileReading([&] { prefetch.wait(); }, [&] { prefetch.cancel(); }, 500ms));
  ASSERT_NE(closed, Clock::time_point()) << "the window never showed";
  EXPECT_LT(Clock::now() - closed, 2s);
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_GE(recorder.shown[0], 500ms);

  pid_t pid = 0;
  std::ifstream(pidFile) >> pid;
  ASSERT_GT(pid, 0);
  EXPECT_NE(::kill(pid, 0), 0) << "the helper still runs";
  EXPECT_THROW(prefetch.take(limits, path, bank::checkBankFile(path)), bank::OpenError);
}

}  // namespace
