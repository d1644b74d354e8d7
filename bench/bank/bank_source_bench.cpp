// Opening banks through the bank source: a 20,000-question bank's first open (the bank-import
// helper runs), the raw libmdb read of the same file in-process for comparison, a repeated open
// from the source's cache followed by what a new paper reads (the settings row and the paper),
// and the same bank with a large extra table of memo text, as real banks carry, opened for a
// paper (config and shiti only) and whole (every table, as exam-bank check and dump read it);
// and practice's reads by chapter on the same questions placed in seven chapters.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bank/bank_image.h"
#include "bank/bank_source.h"
#include "bank/child_process.h"
#include "import/mdb/mdb_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kQuestions = 20000;
// The extra table: 4,000 notes of 4,000 characters, about 32 MB in the file.
constexpr int kNotes = 4000;
constexpr int kNoteCharacters = 4000;

constexpr int kChapters = 7;

// Question id in the chapter "第<id % 7 + 1>章" of a realistic length when `chapters`.
std::string questionsCsv(bool chapters) {
  std::string csv = "id:long,type:integer,title:memo,item1,item2,item3,item4,picture,answer:long,explainid:long";
  csv += chapters ? ",chapter\n" : "\n";
  const std::string title = "驾驶机动车在道路上行驶时，遇到前方路口交通信号灯为黄灯持续闪烁，应当怎样做？";
  for (int id = 1; id <= kQuestions; ++id) {
    const int type = id % 10 < 4 ? 0 : id % 10 < 9 ? 1 : 2;
    csv += std::to_string(id) + "," + std::to_string(type) + "," + title + std::to_string(id) +
           ",减速慢行注意观察,加速通过路口,停车等待绿灯,鸣喇叭示意," + (id % 5 == 0 ? std::string("p").append(std::to_string(id)).append(".jpg") : "") +
           "," + (type == 2 ? "134" : "1") + "," + std::to_string(id % 7) +
           (chapters ? ",第" + std::to_string(id % kChapters + 1) + "章 恶劣气候和复杂道路条件下驾驶常识" : "") + "\n";
  }
  return csv;
}

std::string notesCsv() {
  std::string note;
  const std::string phrase = "雨天行车注意保持安全距离";  // 12 characters
  while (note.size() < kNoteCharacters / 12 * phrase.size()) note += phrase;
  std::string csv = "id:long,note:memo\n";
  for (int id = 1; id <= kNotes; ++id) csv += std::to_string(id) + "," + std::to_string(id) + note + "\n";
  return csv;
}

// A bank written once per run by the real bank tool beside this program, in a folder of the
// temporary directory named `name`, which other builds' programs can be pointed at.
std::string buildBank(const std::string& name, bool withNotes, bool withChapters = false) {
  const fs::path folder = fs::temp_directory_path() / name;
  fs::create_directories(folder / "source");
  std::ofstream(folder / "source" / "config.csv") << "ksmode,explaindate:datetime,title\nkm1,2020-01-02,模拟考试\n";
  std::ofstream(folder / "source" / "shiti.csv") << questionsCsv(withChapters);
  if (withNotes) std::ofstream(folder / "source" / "notes.csv") << notesCsv();
  const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "exam-bank";
  fs::remove(folder / "data.mdb");
  const auto outcome = bank::runChild({tool.string(), "build", (folder / "source").string(), (folder / "data.mdb").string()},
                                      {std::chrono::minutes(5), 1 << 20});
  if (outcome.end != bank::ChildOutcome::End::Exited || outcome.code != 0)
    throw std::runtime_error("exam-bank build failed: " + outcome.errors);
  return (folder / "data.mdb").string();
}

const std::string& bankPath() {
  static const std::string path = buildBank("bank-source-bench", false);
  return path;
}

const std::string& bankWithChaptersPath() {
  static const std::string path = buildBank("bank-source-bench-chapters", false, true);
  return path;
}

const std::string& bankWithNotesPath() {
  static const std::string path = buildBank("bank-source-bench-notes", true);
  return path;
}

double childCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Fresh sources, so that every open runs the helper. helper_cpu_ms: processor time of the helper
// process per open, which the CPU column (this process only) leaves out.
void firstOpens(benchmark::State& state, const std::string& path, const bank::TableList& tables) {
  const double childBefore = childCpuSeconds();
  for (auto _ : state) {
    bank::BankSource source;
    benchmark::DoNotOptimize(source.open(path, tables));
  }
  state.counters["helper_cpu_ms"] =
      benchmark::Counter((childCpuSeconds() - childBefore) * 1000 / static_cast<double>(state.iterations()));
  state.counters["file_mb"] = static_cast<double>(fs::file_size(path)) / (1 << 20);
}

void BM_FirstOpenRunsTheHelper(benchmark::State& state) { firstOpens(state, bankPath(), bank::paperTables()); }
BENCHMARK(BM_FirstOpenRunsTheHelper)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstOpenOfABankWithALargeExtraTable(benchmark::State& state) {
  firstOpens(state, bankWithNotesPath(), bank::paperTables());
}
BENCHMARK(BM_FirstOpenOfABankWithALargeExtraTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstOpenOfEveryTableOfABankWithALargeExtraTable(benchmark::State& state) {
  firstOpens(state, bankWithNotesPath(), {});
}
BENCHMARK(BM_FirstOpenOfEveryTableOfABankWithALargeExtraTable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RawLibmdbRead(benchmark::State& state) {
  const std::string& path = bankPath();
  for (auto _ : state) {
    std::size_t rows = 0;
    bank::mdb::readAllTables(path, {[](const std::string&, const std::vector<bank::mdb::Column>&) {},
                                    [&rows](const std::vector<bank::Value>& row) { rows += row.size(); }});
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_RawLibmdbRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CachedOpenSettingsAndPaper(benchmark::State& state) {
  const std::string& path = bankPath();
  bank::BankSource source;
  source.open(path, bank::paperTables());
  for (auto _ : state) {
    const auto image = source.open(path, bank::paperTables());
    benchmark::DoNotOptimize(image->settings());
    if (image->paper(bank::paperPlan(bank::Subject::Km1), {0.1234567, 0.7654321, 0.5}).size() != 100)
      state.SkipWithError("the paper does not have 100 questions");
  }
}
BENCHMARK(BM_CachedOpenSettingsAndPaper)->Unit(benchmark::kMillisecond);

void BM_EveryQuestionOfTheSubjectsTypes(benchmark::State& state) {
  bank::BankSource source;
  const auto image = source.open(bankPath(), bank::paperTables());
  const std::vector<bank::QuestionType> types = {bank::Judgement, bank::SingleChoice};
  for (auto _ : state) {
    if (image->questionsOfTypes(types).size() != kQuestions * 9 / 10) state.SkipWithError("questions are missing");
  }
}
BENCHMARK(BM_EveryQuestionOfTheSubjectsTypes)->Unit(benchmark::kMillisecond);

void BM_ChaptersOfTheBank(benchmark::State& state) {
  bank::BankSource source;
  const auto image = source.open(bankWithChaptersPath(), bank::paperTables());
  for (auto _ : state) {
    if (image->chapters().size() != kChapters) state.SkipWithError("chapters are missing");
  }
}
BENCHMARK(BM_ChaptersOfTheBank)->Unit(benchmark::kMillisecond);

void BM_QuestionsOfOneChapter(benchmark::State& state) {
  bank::BankSource source;
  const auto image = source.open(bankWithChaptersPath(), bank::paperTables());
  const std::string chapter = image->chapters().front();
  for (auto _ : state) {
    if (image->questionsOfChapter(chapter).size() < kQuestions / kChapters) state.SkipWithError("questions are missing");
  }
}
BENCHMARK(BM_QuestionsOfOneChapter)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
