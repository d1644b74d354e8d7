// exam-bank check on a bank of 20,000 questions, each with a picture of its own: the check
// beyond the import, which is measured on its own. Every picture is decoded by the window's rule,
// which takes most of the time.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bank/question_bank.h"
#include "bank_fixture.h"
#include "picture_bytes.h"
#include "tools/bank_check.h"
#include "tools/bank_reading.h"
#include "tools/jet4/jet4_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kQuestions = 20000;

// Builds, in its own temporary folder, a Jet4 bank file with a config table and a shiti table,
// plus one picture file per question.
class CheckedBank {
 public:
  CheckedBank() {
    const fs::path folder = temp_.folder();
    jet4::Table config{"config",
                       {{"ksmode", bank::JetType::Text}, {"explaindate", bank::JetType::DateTime},
                        {"title", bank::JetType::Text}},
                       {{std::string("km4"), 45000.0, std::string("科目四")}}};
    jet4::Table shiti{"shiti", {}, {}};
    for (const char* name : {"id", "explainid"}) shiti.columns.push_back({name, bank::JetType::LongInteger});
    for (const char* name : {"type", "answer"}) shiti.columns.push_back({name, bank::JetType::Integer});
    for (const char* name : {"title", "item1", "item2", "item3", "item4", "picture"})
      shiti.columns.push_back({name, bank::JetType::Text});
    fs::create_directories(folder / "picture" / "q");
    // A whole photograph-sized JPEG, which the check decodes as the window would.
    const std::string picture = picturetest::jpegBytes(400, 300);
    for (int id = 1; id <= kQuestions; ++id) {
      // Types cycle with id % 3. Type 2 gets answer 134, and the others get 1 + id % 2: id 4 is
      // type 1 with answer 1, and id 5 is type 2 with answer 134.
      const int type = id % 3;
      const std::int64_t answer = type == 2 ? 134 : 1 + id % 2;
      // The path is relative to the picture folder: id 7 gives "q/7.jpg".
      const std::string file = "q/" + std::to_string(id) + ".jpg";
      shiti.rows.push_back({std::int64_t{id}, std::int64_t{40000 + id}, std::int64_t{type}, answer,
                            "第 " + std::to_string(id) + " 题：驾驶机动车在道路上行驶遇到前方路口应当怎样？",
                            std::string("减速"), std::string("停车"), std::string("让行"), std::string("鸣喇叭"), file});
      // Every file holds the same bytes, but each question names its own file.
      std::ofstream(folder / "picture" / file, std::ios::binary) << picture;
    }
    jet4::writeDatabase(bank::bankPath(folder.string()), {config, shiti}, 45000.0);
  }
  const std::string& folder() const { return temp_.folder(); }

 private:
  testbank::TempBank temp_;
};

// A function-local static, so the bank is built on first use and then shared by both benchmarks.
const CheckedBank& bank() {
  static const CheckedBank instance;
  return instance;
}

void BM_CheckTwentyThousandQuestionsWithPictures(benchmark::State& state) {
  // The import runs once, outside the loop, so only checkImage is timed.
  const auto image = tools::importBankFile(bank::bankPath(bank().folder()));
  std::size_t findings = 0;
  for (auto _ : state) findings = tools::checkImage(*image, bank().folder()).size();
  // The bank is built to have no findings, so any finding marks the run as an error.
  if (findings != 0) state.SkipWithError("the benchmark's bank has findings");
  state.counters["questions"] = kQuestions;
}
BENCHMARK(BM_CheckTwentyThousandQuestionsWithPictures)->Unit(benchmark::kMillisecond);

void BM_ImportTwentyThousandQuestions(benchmark::State& state) {
  // Each iteration imports the whole file afresh.
  for (auto _ : state) benchmark::DoNotOptimize(tools::importBankFile(bank::bankPath(bank().folder())));
}
BENCHMARK(BM_ImportTwentyThousandQuestions)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
