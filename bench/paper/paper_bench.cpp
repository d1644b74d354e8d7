// A paper drawn from a 20,000-question bank, first (imported through the helper) and repeated
// (cached), against libmdb alone reading the same table in this process.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bank/bank_paper_drawer.h"
#include "import/mdb/mdb_file.h"
#include "bank/paper_query.h"
#include "bank/paper_seed.h"
#include "bank/question_bank.h"
#include "bank_fixture.h"
#include "fake_clock.h"

namespace {

using testbank::TempBank;

// Two batches make up the 20,000 shiti rows that BM_LibmdbReadsEveryRow expects.
void fill(TempBank& bank) {
  std::vector<testbank::Question> shiti = testbank::questions(0, 1, 10000, 1);
  for (const auto& q : testbank::questions(1, 10001, 10000, 3)) shiti.push_back(q);
  // Each title is lengthened, and every fourth id gets a picture name.
  for (auto& q : shiti) {
    q.title += "：机动车驾驶人在道路上行驶时应当遵守的规定，以下说法中哪一项是正确的？";
    q.picture = q.id % 4 == 0 ? std::string("p").append(std::to_string(q.id)).append(".jpg") : "";
  }
  bank.build({"km1", "", "科目一"}, shiti);
}

const TempBank& largeBank() {
  // The comma expression runs fill only on the first call, and the bank stays for the whole run.
  static TempBank bank;
  static const bool built = (fill(bank), true);
  (void)built;
  return bank;
}

// The members are initialised in declaration order. seeds takes clock and drawer takes seeds, so
// reordering them would pass members that are not built yet.
struct Session {
  examtest::FakeClock clock;
  exam::ClockSeedSource seeds{clock};
  bank::BankPaperDrawer drawer{largeBank().folder(), seeds};
};

// The machine is shared: the fastest repetition is the figure least disturbed by others.
double fastest(const std::vector<double>& times) { return *std::ranges::min_element(times); }

double childCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A full paper has 100 questions, and any error or shorter paper marks the benchmark as failed.
void checkPaper(benchmark::State& state, const bank::DrawResult& result) {
  if (result.error || result.paper.questions.size() != 100) state.SkipWithError("the bank drew no full paper");
}

// The import helper's own processor time is reported beside the wall time as helper_cpu.
void BM_FirstPaper(benchmark::State& state) {
  // Builds the bank before the CPU reading and the timed loop, so its build is counted in neither.
  largeBank();
  const double helperBefore = childCpuSeconds();
  for (auto _ : state) {
    // A new drawer each iteration, so every timed draw is that drawer's first.
    Session session;
    checkPaper(state, session.drawer.draw());
  }
  // kAvgIterations divides the helper's total seconds by the iteration count.
  state.counters["helper_cpu"] = benchmark::Counter(
      childCpuSeconds() - helperBefore, benchmark::Counter::kAvgIterations);
}
// The five repetitions report their fastest alongside the usual statistics.
BENCHMARK(BM_FirstPaper)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)
    ->ComputeStatistics("min", fastest);

void BM_RepeatedPaper(benchmark::State& state) {
  Session session;
  // The first draw happens outside the loop, so only the repeated draws are timed.
  bank::DrawResult result = session.drawer.draw();
  for (auto _ : state) {
    result = session.drawer.draw();
    benchmark::DoNotOptimize(result.paper.questions.data());
  }
  // Only the last result is checked.
  checkPaper(state, result);
}
BENCHMARK(BM_RepeatedPaper)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)
    ->ComputeStatistics("min", fastest);

void BM_LibmdbReadsEveryRow(benchmark::State& state) {
  const std::string path = bank::bankPath(largeBank().folder());
  for (auto _ : state) {
    std::int64_t rows = 0;
    bool inShiti = false;
    bank::mdb::readAllTables(
        path, {[&](const std::string& table, const std::vector<bank::mdb::Column>&) {
                 // The table callback records whether the rows that follow belong to shiti.
                 inShiti = table == "shiti";
               },
               [&](const std::vector<bank::Value>& row) {
                 // The bool adds 1 for each shiti row and 0 for rows of other tables.
                 rows += inShiti;
                 benchmark::DoNotOptimize(row.data());
               }});
    if (rows != 20000) state.SkipWithError("shiti did not come back whole");
  }
}
BENCHMARK(BM_LibmdbReadsEveryRow)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)
    ->ComputeStatistics("min", fastest);

}  // namespace

BENCHMARK_MAIN();
