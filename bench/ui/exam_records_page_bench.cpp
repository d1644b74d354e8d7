// The page 考试记录 with 1,000 mock exams: from the values handed over to the chart and the table
// painted, on a page made afresh each time as the practice window makes it when it is opened.

#include <benchmark/benchmark.h>

#include <QTest>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "ui/exam_records_page.h"
#include "ui/qt_desktop.h"

namespace uibench {
namespace {

// A year of evening exams, scores climbing with some scatter.
std::vector<practice::PastExam> thousandExams() {
  std::vector<practice::PastExam> exams;
  for (std::int32_t i = 0; i < 1000; ++i) {
    practice::PastExam exam;
    exam.id = i + 1;
    exam.handedInAt = 1'765'000'000 + std::int64_t{i} * 30'000;
    exam.score = std::min(100, 55 + i / 25 + (i * 37) % 11);
    exam.passed = exam.score >= 90;
    exam.secondsUsed = 1200 + (i * 53) % 1500;
    exams.push_back(std::move(exam));
  }
  return exams;
}

void BM_ExamRecordsPageOfAThousandExams(benchmark::State& state) {
  const std::vector<practice::PastExam> exams = thousandExams();
  ui::QtDesktop desktop;
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto page = std::make_unique<ui::ExamRecordsPage>(desktop);
    page->resize(1000, 660);
    page->showExams(exams, "科目一");
    page->show();
    page->repaint();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    times.push_back(seconds * 1000);
    page.reset();
    QTest::qWait(0);
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
}

BENCHMARK(BM_ExamRecordsPageOfAThousandExams)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
}  // namespace uibench
