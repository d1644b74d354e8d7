// 重新出卷 on the sample bank: from the click to question 1 of the new paper painted. The paper is
// drawn on the window's drawing thread and taken in from the event loop, which the benchmark runs
// until the session has it.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <vector>

#include "bank/bank_paper_drawer.h"
#include "bank/paper_seed.h"
#include "drawn_paper.h"
#include "fake_clock.h"
#include "recording_desktop.h"
#include "window_controls.h"
#include "ui/exam_window.h"

namespace uibench {
namespace {

void BM_NewPaperOnTheSampleBank(benchmark::State& state) {
  uitest::RecordingDesktop desktop;
  examtest::FakeClock clock;
  bank::FixedSeedSource seeds({0.25, 0.5, 0.75});
  bank::BankPaperDrawer drawer(SAMPLE_BANK_DIR, seeds);
  ui::ExamWindow window(desktop, drawer, clock, SAMPLE_BANK_DIR);
  window.open();
  QWidget* top = &window;
  if (!uitest::waitForPaper(window) || !QTest::qWaitForWindowExposed(top)) {
    state.SkipWithError("no window with a paper");
    return;
  }
  std::vector<double> times;
  for (auto _ : state) {
    uitest::control<QPushButton>(window, QStringLiteral("submit"))->click();
    const auto start = std::chrono::steady_clock::now();
    QTest::mouseClick(uitest::control<QPushButton>(window, QStringLiteral("newPaper")), Qt::LeftButton);
    while (window.session().state() == exam::State::Drawing) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    top->repaint();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    times.push_back(seconds * 1000);
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
}

BENCHMARK(BM_NewPaperOnTheSampleBank)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
}  // namespace uibench
