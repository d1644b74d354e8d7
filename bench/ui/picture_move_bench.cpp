// A move to a question with a 1 MB JPEG: from the click on its card to the painted window.

#include <benchmark/benchmark.h>

#include <QTest>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "bank/bank_paper_drawer.h"
#include "bank/paper_seed.h"
#include "bank_fixture.h"
#include "paper_fakes.h"
#include "recording_desktop.h"
#include "test_images.h"
#include "ui/exam_window.h"
#include "window_controls.h"

namespace uibench {
namespace {

void writeFile(const std::string& path, const QByteArray& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

void BM_MoveToQuestionWith1MBJpeg(benchmark::State& state) {
  testbank::TempBank bank;
  auto shiti = testbank::questions(0, 1, 40);
  const auto single = testbank::questions(1, 101, 60, 2);
  shiti.insert(shiti.end(), single.begin(), single.end());
  for (auto& q : shiti) q.picture = q.id % 2 == 0 ? "even.jpg" : "odd.jpg";
  bank.build({"km1", "2024-01-01", "大图"}, shiti);
  std::filesystem::create_directories(bank.folder() + "/picture");
  const QByteArray odd = uitest::noisyJpeg(1024, 768, 1 << 20);
  writeFile(bank.folder() + "/picture/odd.jpg", odd);
  writeFile(bank.folder() + "/picture/even.jpg", uitest::noisyJpeg(1000, 760, 1 << 20));

  uitest::RecordingDesktop desktop;
  testbank::FakeClock clock;
  bank::FixedSeedSource seeds({0.25, 0.5, 0.75});
  bank::BankPaperDrawer drawer(bank.folder(), seeds);
  ui::ExamWindow window(desktop, drawer, clock, bank.folder());
  window.open();
  QWidget* top = &window;
  if (!QTest::qWaitForWindowExposed(top)) {
    state.SkipWithError("the window was not exposed");
    return;
  }

  std::vector<double> times;
  std::int32_t next = 2;
  for (auto _ : state) {
    QWidget* card = uitest::control<QWidget>(window, uitest::numbered("card", next));
    const auto start = std::chrono::steady_clock::now();
    QTest::mouseClick(card, Qt::LeftButton);
    top->repaint();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    times.push_back(seconds * 1000);
    next = next % 100 + 1;
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
  state.counters["jpeg_bytes"] = static_cast<double>(odd.size());
}

BENCHMARK(BM_MoveToQuestionWith1MBJpeg)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

}  // namespace
}  // namespace uibench
