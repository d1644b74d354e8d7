// What knowing the candidate costs on a large bank: the model and the pass probability with its
// band and the topics to practise, and 智能练习's next run, for 20,000 questions and 100,000
// answers; and, on a real records file, keeping one answer and reading 100,000 back (a store
// opened as the start page opens it).

#include <benchmark/benchmark.h>

#include <random>

#include "candidate_simulator.h"
#include "practice/book_rule.h"
#include "practice/candidate_model.h"
#include "practice/knowledge_report.h"
#include "practice/pass_estimate.h"
#include "practice/smart_run.h"
#include "sqlite/connection.h"
#include "records/fingerprint.h"
#include "records/store.h"
#include "records_fill.h"
#include "sample_questions.h"

namespace {

constexpr std::int64_t kNow = 1'780'000'000;
constexpr std::size_t kAnswers = 100'000;
const records::BankName kBank{"km1", "科目一模拟考试"};

// 20,048 questions: the km1 sample's 179, 112 times over.
const std::vector<bank::Question>& largeBank() {
  static const auto bank = practicesim::copiedBank(practicetest::sampleQuestions("km1", true), 112);
  return bank;
}

// 100,000 answers over the last 60 days, to questions drawn at random, three in four right.
const std::vector<records::Answer>& manyAnswers() {
  static const auto answers = [] {
    const auto& bank = largeBank();
    std::mt19937_64 random(1);
    std::uniform_int_distribution<std::size_t> any(0, bank.size() - 1);
    std::bernoulli_distribution right(0.75);
    std::vector<records::Answer> list;
    for (std::size_t k = 0; k < kAnswers; ++k) {
      const bank::Question& q = bank[any(random)];
      const auto at = kNow - 60 * 86400 + static_cast<std::int64_t>(k) * 60 * 86400 / static_cast<std::int64_t>(kAnswers);
      list.push_back({q.id, records::fingerprint(q.title, {q.items[0], q.items[1], q.items[2], q.items[3]}, q.answer),
                      at, right(random), records::AnswerPlace::Practice});
    }
    return list;
  }();
  return answers;
}

void modelAndPassProbability(benchmark::State& state) {
  const auto& bank = largeBank();
  const auto& answers = manyAnswers();
  bank::Settings settings{"科目一模拟考试", "km1", bank::Subject::Km1, 0};
  const std::vector<std::int32_t> scores{88, 91, 93};
  const practice::BankTopics topics(bank);
  for (auto _ : state) {
    const auto report = practice::knowledgeReport(bank, topics, settings, answers, 120, scores, kNow);
    benchmark::DoNotOptimize(report.estimate.probability);
  }
}
BENCHMARK(modelAndPassProbability)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Once for each bank read.
void topicsOfLargeBank(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(practice::BankTopics(largeBank()).topics().size());
}
BENCHMARK(topicsOfLargeBank)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void nextSmartRun(benchmark::State& state) {
  const auto& bank = largeBank();
  const practice::BankTopics topics(bank);
  for (auto _ : state) {
    const practice::CandidateModel model(bank, topics, manyAnswers(), kNow);
    benchmark::DoNotOptimize(practice::smartRun(model).size());
  }
}
BENCHMARK(nextSmartRun)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A store holding kAnswers answers of kBank, written in one transaction.
void fillAnswers(const std::filesystem::path& file) {
  { records::Store(file).recordPracticeAnswer(kBank, {1, 1}, true, kNow, practice::bookRule()); }
  sqlite::Connection db(file, sqlite::Connection::Access::ReadWrite, records::Store::kBusyMilliseconds);
  sqlite::Transaction transaction(db);
  sqlite::Query insert(db, "INSERT INTO answers VALUES(1, ?1, ?2, ?3, ?4, ?5, 0)");
  std::int64_t seq = 2;
  for (const records::Answer& a : manyAnswers())
    insert.bind(1, seq++).bind(2, std::int64_t{a.question}).bind(3, a.fingerprint).bind(4, *a.at).bind(5, std::int64_t{a.right}).run();
  transaction.commit();
}

void recordAnswerInFullStore(benchmark::State& state) {
  recordsbench::TempStore temp;
  fillAnswers(temp.file());
  records::Store store(temp.file());
  std::int32_t n = 0;
  for (auto _ : state) {
    store.recordPracticeAnswer(kBank, {n % 500 + 1, n}, n % 3 != 0, kNow + n, practice::bookRule());
    ++n;
  }
  if (store.mode() != records::Store::Mode::Writable) state.SkipWithError("the store stopped");
}
BENCHMARK(recordAnswerInFullStore)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void openStoreAndReadAnswers(benchmark::State& state) {
  recordsbench::TempStore temp;
  fillAnswers(temp.file());
  for (auto _ : state) {
    records::Store store(temp.file());
    const auto answers = store.answers(kBank);
    if (answers.size() != kAnswers + 1) state.SkipWithError("answers missing");
  }
}
BENCHMARK(openStoreAndReadAnswers)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
