#pragma once
// A records store as a candidate's looks after long use: 1,000 papers handed in and 20,000
// questions in the wrong-answer book, for the benchmarks that open one.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "records/record_types.h"

namespace recordsbench {

inline constexpr int kExams = 1000;
inline constexpr int kBookEntries = 20000;

// A folder of its own for a records file, removed with everything in it.
class TempStore {
 public:
  TempStore();
  ~TempStore();
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;
  std::filesystem::path file() const { return folder_ / "records.sqlite"; }

 private:
  std::filesystem::path folder_;
};

// The text and key of a question of a made-up bank of kBookEntries questions, ids 1 and up.
struct QuestionText {
  std::string title;
  std::array<std::string, 4> options;
  std::int32_t answer = 0;
};
QuestionText questionText(std::int32_t id);

// That question as its records name it.
records::PaperQuestion question(std::int32_t id);

// A km1 paper with about one question in seven wrong, as a candidate near the pass mark hands
// it in.
records::ExamRecord handedIn(std::int64_t at, std::int32_t firstId);

// Fills the store at file with kExams exams and kBookEntries book entries of bank; false when
// the store did not take them.
bool fillStore(const std::filesystem::path& file, const records::BankName& bank);

}  // namespace recordsbench
