// What keeping records costs: one handed-in paper, one practice answer, and opening a store that
// holds 1,000 exams and 20,000 wrong-answer book entries against opening an empty one. Each is
// timed on a real file in a temporary folder, as the program writes it (WAL, synchronous=NORMAL).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "records/fingerprint.h"
#include "records/store.h"

namespace {

namespace fs = std::filesystem;

const records::BankName kBank{"km1", "科目一模拟考试"};

class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "records-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
  }
  ~TempStore() {
    std::error_code error;
    fs::remove_all(folder_, error);
  }
  fs::path file() const { return folder_ / "records.sqlite"; }

 private:
  fs::path folder_;
};

records::PaperQuestion question(std::int32_t id) {
  const std::string title = "驾驶机动车在道路上行驶，遇到这种情况应当怎样做？第" + std::to_string(id) + "题";
  return {id, records::fingerprint(title, {"减速慢行", "加速通过", "鸣喇叭示意", "停车等待"}, 1 + id % 4)};
}

// A km1 paper with about one question in seven wrong or unanswered, as a candidate near the pass
// mark hands it in.
records::ExamRecord handedIn(std::int64_t at, std::int32_t firstId) {
  records::ExamRecord exam;
  exam.handedInAt = at;
  exam.seeds = {0.1234567, 0.7654321, 0.5};
  for (std::int32_t i = 0; i < 100; ++i) {
    const auto [id, fingerprint] = question((firstId + i * 37) % 20000 + 1);
    const bool right = i % 7 != 3;
    exam.questions.push_back({id, fingerprint, right ? 1 : 2, right});
    exam.score += right ? 1 : 0;
  }
  exam.passed = exam.score >= 90;
  exam.secondsUsed = 1800;
  return exam;
}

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
    store.recordPracticeAnswer(kBank, question(n % 500 + 1), n % 3 != 0, 1'700'000'000 + n);
    ++n;
  }
  if (store.mode() != records::Store::Mode::Writable) state.SkipWithError("the store stopped");
}
BENCHMARK(recordPracticeAnswer)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Opening as the program starts: the file, its migration check and the look for a paper that
// was not handed in.
void openStore(benchmark::State& state) {
  TempStore temp;
  if (state.range(0) != 0) {
    records::Store store(temp.file());
    for (std::int32_t id = 1; id <= 20000; ++id) store.recordPracticeAnswer(kBank, question(id), false, id);
    for (std::int64_t exam = 0; exam < 1000; ++exam) store.recordExam(kBank, handedIn(exam, 0), 0);
    if (store.book(kBank).size() != 20000 || store.exams(kBank).size() != 1000) state.SkipWithError("not filled");
  }
  for (auto _ : state) {
    records::Store store(temp.file());
    benchmark::DoNotOptimize(store.unfinishedPaper(kBank));
  }
}
BENCHMARK(openStore)->Arg(0)->Arg(1)->ArgName("full")->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
