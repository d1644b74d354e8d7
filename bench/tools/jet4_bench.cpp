// A bank of 20,000 questions: CSV sources to .mdb, the writer alone, and reading it back
// through libmdb.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "import/mdb/mdb_file.h"
#include "tools/jet4/jet4_writer.h"
#include "tools/source_table.h"

namespace {

namespace fs = std::filesystem;

constexpr int kQuestions = 20000;

// Appends words until at least `characters` characters are counted, possibly overshooting by one
// word. Each word's byte length is divided by 3, which counts characters only if every word is
// three-byte UTF-8. Indices step by 13 mod 18: seed 1 starts at word 7.
std::string chinese(int seed, int characters) {
  static const char* const kWords[] = {"驾驶", "机动车", "在", "道路", "上", "行驶", "遇到", "前方", "路口", "信号灯",
                                       "应当", "减速", "停车", "让行", "行人", "非机动车", "，", "。"};
  std::string text;
  for (int i = 0, n = 0; n < characters; ++i) {
    const char* word = kWords[(seed * 7 + i * 13) % std::size(kWords)];
    text += word;
    n += static_cast<int>(std::char_traits<char>::length(word) / 3);
  }
  return text;
}

// Question texts of 30 to 80 characters and options of 4 to 15, as real banks have.
std::string questionCsv() {
  std::string csv = "id,type,title,item1,item2,item3,item4,picture,answer,explainid\r\n";
  for (int i = 1; i <= kQuestions; ++i) {
    // i % 10 of 0–3 gives type 0, 4–8 gives type 1, and 9 gives type 2, so the mix is 40%, 50% and
    // 10%.
    const int type = i % 10 < 4 ? 0 : i % 10 < 9 ? 1 : 2;
    csv.append(std::to_string(i)).append(",").append(std::to_string(type));
    // Titles are 30 + i % 50 characters, between 30 and 79, and quoted.
    csv.append(",\"").append(chinese(i, 30 + i % 50)).append("\"");
    // Type 0 questions leave item3 and item4 empty.
    for (int k = 0; k < 4; ++k) csv.append(",").append(type == 0 && k >= 2 ? "" : chinese(i + k, 4 + (i + k) % 12));
    csv.append(",").append(i % 5 == 0 ? std::to_string(i) + ".jpg" : "");
    // Type 2 answers 134 and the others answer 2. The explainid is 0 when i is divisible by 3,
    // otherwise 70000 + i: i = 3 gives 0, and i = 4 gives 70004.
    csv.append(type == 2 ? ",134," : ",2,").append(std::to_string(i % 3 ? 70000 + i : 0)).append("\r\n");
  }
  return csv;
}

class Sources {
 public:
  Sources() {
    std::string pattern = (fs::temp_directory_path() / "jet4bench.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    std::ofstream(dir_ / "config.csv") << "ksmode,explaindate,title\r\nkm1,2024-01-01,科目一 理论考试\r\n";
    std::ofstream(dir_ / "shiti.csv") << questionCsv();
  }
  ~Sources() { fs::remove_all(dir_); }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

std::vector<jet4::Table> readSources(const fs::path& dir) {
  // Config comes first, then shiti, the order the writer receives the tables in.
  return {tools::readSourceTable(dir / "config.csv").table, tools::readSourceTable(dir / "shiti.csv").table};
}

void BM_BuildBankFromCsv(benchmark::State& state) {
  const Sources sources;
  for (auto _ : state) {
    // The CSV reading is inside the timed loop, together with the write.
    jet4::writeDatabase(sources.dir() / "bank.mdb", readSources(sources.dir()), 45000.0);
  }
  // The size of the file from the last iteration.
  state.counters["bytes"] = static_cast<double>(fs::file_size(sources.dir() / "bank.mdb"));
}
BENCHMARK(BM_BuildBankFromCsv)->Unit(benchmark::kMillisecond);

void BM_WriterAlone(benchmark::State& state) {
  const Sources sources;
  const std::vector<jet4::Table> tables = readSources(sources.dir());
  // Builds the database in memory only, with no file written.
  for (auto _ : state) benchmark::DoNotOptimize(jet4::buildDatabase(tables, 45000.0));
}
BENCHMARK(BM_WriterAlone)->Unit(benchmark::kMillisecond);

void BM_WriterToFile(benchmark::State& state) {
  const Sources sources;
  const std::vector<jet4::Table> tables = readSources(sources.dir());
  // The tables are read once, so only the write to disk is timed.
  for (auto _ : state) jet4::writeDatabase(sources.dir() / "bank.mdb", tables, 45000.0);
}
BENCHMARK(BM_WriterToFile)->Unit(benchmark::kMillisecond);

void BM_ReadBankThroughLibmdb(benchmark::State& state) {
  const Sources sources;
  jet4::writeDatabase(sources.dir() / "bank.mdb", readSources(sources.dir()), 45000.0);
  std::size_t rows = 0;
  // The first callback ignores table headers; the second counts every row of every table across
  // all iterations.
  bank::mdb::TableVisitor visitor{[](const std::string&, const std::vector<bank::mdb::Column>&) {},
                                  [&rows](const std::vector<bank::Value>&) { ++rows; }};
  for (auto _ : state) bank::mdb::readAllTables((sources.dir() / "bank.mdb").string(), visitor);
  // kAvgIterations divides the total by the iteration count, giving rows per read.
  state.counters["rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReadBankThroughLibmdb)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
