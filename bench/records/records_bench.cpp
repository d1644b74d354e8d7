// What keeping records costs: one handed-in paper, one practice answer, the paper in progress
// saved at an answer, opening a store that holds 1,000 exams and 20,000 wrong-answer book
// entries against opening an empty one, and the check of every page at open. Each is timed on a
// real file in a temporary folder, as the program writes it (WAL, synchronous=NORMAL).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "practice/book_rule.h"
#include "records/store.h"
#include "records_fill.h"
#include "sqlite/connection.h"

namespace {

using recordsbench::handedIn;
using recordsbench::question;
using recordsbench::TempStore;

const records::BankName kBank{"km1", "科目一模拟考试"};

void recordHandedInPaper(benchmark::State& state) {
  TempStore temp;
  records::Store store(temp.file());
  std::int64_t at = 1'700'000'000;
  for (auto _ : state) {
    store.recordExam(kBank, handedIn(at, static_cast<std::int32_t>(at % 20000)), 0);
    ++at;
  }
  if (store.mode() != records::Store::Mode::Writable) state.SkipWithError("the store stopped");
}
BENCHMARK(recordHandedInPaper)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void recordPracticeAnswer(benchmark::State& state) {
  TempStore temp;
  records::Store store(temp.file());
  std::int32_t n = 0;
  for (auto _ : state) {
    store.recordPracticeAnswer(kBank, question(n % 500 + 1), n % 3 != 0, 1'700'000'000 + n, practice::bookRule());
    ++n;
  }
  if (store.mode() != records::Store::Mode::Writable) state.SkipWithError("the store stopped");
}
BENCHMARK(recordPracticeAnswer)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// What every answer in the exam costs: the paper being answered saved again.
void savePaperInProgress(benchmark::State& state) {
  TempStore temp;
  records::Store store(temp.file());
  records::PaperInProgress paper;
  paper.seeds = {0.1234567, 0.7654321, 0.5};
  for (std::int32_t id = 1; id <= 100; ++id) paper.questions.push_back(question(id));
  paper.answers.assign(100, 0);
  paper.looks.assign(100, 0);
  paper.secondsLeft = 2700;
  for (auto _ : state) {
    const auto n = static_cast<std::size_t>(paper.current % 100);
    paper.answers[n] = 1 + paper.current % 4;
    paper.looks[n] = 2;
    ++paper.current;
    --paper.secondsLeft;
    paper.id = store.savePaper(kBank, paper);
  }
  if (store.mode() != records::Store::Mode::Writable) state.SkipWithError("the store stopped");
}
BENCHMARK(savePaperInProgress)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Opening as the program starts: the file, its migration check and the look for a paper that
// was not handed in.
void openStore(benchmark::State& state) {
  TempStore temp;
  if (state.range(0) != 0 && !recordsbench::fillStore(temp.file(), kBank)) state.SkipWithError("not filled");
  for (auto _ : state) {
    records::Store store(temp.file());
    benchmark::DoNotOptimize(store.unfinishedPaper(kBank));
  }
}
BENCHMARK(openStore)->Arg(0)->Arg(1)->ArgName("full")->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The check of every page that each start makes before it writes, alone, on a store after long
// use: the fill's 1,000 exams and 20,000 practice answers, and 30,000 answers more, as 50,000
// answers in practice leave it.
void checkAtOpen(benchmark::State& state) {
  TempStore temp;
  if (!recordsbench::fillStore(temp.file(), kBank)) state.SkipWithError("not filled");
  {
    records::Store store(temp.file());
    for (std::int32_t n = 0; n < 30'000; ++n)
      store.recordPracticeAnswer(kBank, question(n % recordsbench::kBookEntries + 1), n % 4 != 0, 1'800'000'000 + n,
                                 practice::bookRule());
    if (store.mode() != records::Store::Mode::Writable) state.SkipWithError("the store stopped");
  }
  sqlite::Connection db(temp.file(), sqlite::Connection::Access::ReadOnly, records::Store::kBusyMilliseconds);
  for (auto _ : state) {
    sqlite::Query check(db, "PRAGMA quick_check");
    if (!check.step() || check.text(0) != "ok") state.SkipWithError("the store is damaged");
  }
  state.counters["MiB"] = static_cast<double>(std::filesystem::file_size(temp.file())) / (1 << 20);
}
BENCHMARK(checkAtOpen)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
