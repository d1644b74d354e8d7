// Opening a 20,000-question bank: the first open (the bank-import helper runs), the raw libmdb
// read of the same file in-process for comparison, and a repeated open from the import cache
// followed by what buildPaper does with it (the settings row and the paper query).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bank/child_process.h"
#include "bank/error_reporter.h"
#include "bank/mdb/mdb_file.h"
#include "bank/record_set.h"

namespace {

namespace fs = std::filesystem;

// The number of shiti rows written into the bank.
constexpr int kQuestions = 20000;

// Counts the database errors reported through the RecordSet. A nonzero count after the loop marks
// the cached-open benchmark as failed.
class CountingReporter final : public bank::ErrorReporter {
 public:
  void showDatabaseError(const std::string&) override { ++messages; }
  int messages = 0;
};

std::string questionsCsv() {
  std::string csv = "id:long,type:integer,title:memo,item1,item2,item3,item4,picture,answer:long,explainid:long\n";
  const std::string title = "驾驶机动车在道路上行驶时，遇到前方路口交通信号灯为黄灯持续闪烁，应当怎样做？";
  for (int id = 1; id <= kQuestions; ++id) {
    // The type comes from the last digit of the id: 0–3 give type 0 and 4–8 give type 1, so 8,000
    // and 10,000 rows. 9 gives type 2, so id 19 is type 2. Both counts easily cover the 40 and 60
    // rows that kPaperQuery takes.
    const int type = id % 10 < 4 ? 0 : id % 10 < 9 ? 1 : 2;
    // Type 2 rows get answer 134 and the others get 1. Every fifth id has a picture, and explainid
    // cycles through 0–6.
    csv += std::to_string(id) + "," + std::to_string(type) + "," + title + std::to_string(id) +
           ",减速慢行注意观察,加速通过路口,停车等待绿灯,鸣喇叭示意," + (id % 5 == 0 ? std::string("p").append(std::to_string(id)).append(".jpg") : "") +
           "," + (type == 2 ? "134" : "1") + "," + std::to_string(id % 7) + "\n";
  }
  return csv;
}

// The bank is written once per run by the real bank tool beside this program.
const std::string& bankPath() {
  // A function-local static, so the bank is built once, by whichever benchmark asks first. If
  // building throws, the next call tries again.
  static const std::string path = [] {
    const fs::path folder = fs::temp_directory_path() / "record-set-bench";
    fs::create_directories(folder / "source");
    std::ofstream(folder / "source" / "config.csv") << "ksmode,explaindate:datetime,title\nkm1,2020-01-02,模拟考试\n";
    std::ofstream(folder / "source" / "shiti.csv") << questionsCsv();
    const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "exam-bank";
    const auto outcome = bank::runChild({tool.string(), "build", (folder / "source").string(), (folder / "data.mdb").string()},
                                        {std::chrono::minutes(2), 1 << 20});
    // Anything but a normal exit with code 0 throws, and the error text is taken from the child's
    // outcome.
    if (outcome.end != bank::ChildOutcome::End::Exited || outcome.code != 0)
      throw std::runtime_error("exam-bank build failed: " + outcome.errors);
    return (folder / "data.mdb").string();
  }();
  return path;
}

// Two random orders with fixed seeds take the top 40 type-0 rows and the top 60 type-1 rows, 100
// in all. The seeds decide which rows come back.
const std::string kPaperQuery =
    "(SELECT top 40 * FROM shiti where type=0 ORDER BY Rnd(0.1234567-id)) union all (SELECT top 60 * FROM shiti "
    "where type=1   ORDER BY Rnd(0.7654321-id))";

// Sums user and system time of the child processes waited for so far. For example, 1 s and 250,000
// µs give 1.25.
double childCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// helper_cpu_ms: processor time of the helper process per open, which the CPU column (this
// process only) leaves out.
void BM_FirstOpenRunsTheHelper(benchmark::State& state) {
  const std::string& path = bankPath();
  // The difference across the loop, divided by the iteration count and scaled to milliseconds,
  // gives the helper's time per open.
  const double childBefore = childCpuSeconds();
  for (auto _ : state) {
    // A new Connection each iteration.
    bank::Connection connection;
    connection.openConnection(path, "");
    if (!connection.isOpen()) state.SkipWithError(connection.lastError().c_str());
  }
  state.counters["helper_cpu_ms"] =
      benchmark::Counter((childCpuSeconds() - childBefore) * 1000 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FirstOpenRunsTheHelper)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawLibmdbRead(benchmark::State& state) {
  const std::string& path = bankPath();
  for (auto _ : state) {
    std::size_t rows = 0;
    // The first callback is called per table and ignored. The second adds each row's value count,
    // so the read cannot be optimised away.
    bank::mdb::readAllTables(path, {[](const std::string&, const std::vector<bank::mdb::Column>&) {},
                                    [&rows](const std::vector<bank::mdb::Value>& row) { rows += row.size(); }});
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_RawLibmdbRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CachedOpenAndPaperQuery(benchmark::State& state) {
  const std::string& path = bankPath();
  bank::Connection connection;
  // Opened once before the loop, so every timed open is a repeat of the same path.
  connection.openConnection(path, "");
  CountingReporter reporter;
  bank::RecordSet records(reporter);
  for (auto _ : state) {
    connection.openConnection(path, "");
    // The RecordSet is rebound after each open, before any query runs on it.
    records.bindRecordSet(connection);
    records.openQuery("select * from config");
    benchmark::DoNotOptimize(records.readText("ksmode"));
    benchmark::DoNotOptimize(records.readDateTime("explaindate"));
    records.openQuery(kPaperQuery);
    // 100 is the 40 + 60 that kPaperQuery asks for.
    if (records.recordCount() != 100) state.SkipWithError("the paper does not have 100 questions");
  }
  // Checked after the loop because the reporter counts across all iterations.
  if (reporter.messages != 0) state.SkipWithError("a query failed");
}
BENCHMARK(BM_CachedOpenAndPaperQuery)->Unit(benchmark::kMillisecond);

void BM_ReadEveryQuestionOfAPaper(benchmark::State& state) {
  bank::Connection connection;
  connection.openConnection(bankPath(), "");
  CountingReporter reporter;
  bank::RecordSet records(reporter);
  records.bindRecordSet(connection);
  // The query is opened once outside the loop, so only moving and reading fields are timed.
  records.openQuery(kPaperQuery);
  for (auto _ : state) {
    for (std::int32_t position = 0; position < 100; ++position) {
      // Visits positions 0 through 99, one per row of the paper query.
      records.moveTo(position);
      std::int32_t type = 0;
      records.readInteger("type", type);
      benchmark::DoNotOptimize(records.readText("title"));
      benchmark::DoNotOptimize(type);
    }
  }
}
BENCHMARK(BM_ReadEveryQuestionOfAPaper)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
