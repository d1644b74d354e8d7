/*
 * Builds the made-up records that the benchmarks fill stores with. questionText() derives a
 * question from its id alone, question() fingerprints that text, handedIn() makes a 100-question
 * paper from question(), and fillStore() writes both through records::Store, so the file has the
 * shape the program writes.
 */
#include "records_fill.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

#include "practice/book_rule.h"
#include "records/fingerprint.h"
#include "records/store.h"

namespace recordsbench {

TempStore::TempStore() {
  std::string pattern = (std::filesystem::temp_directory_path() / "records-bench-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so the pattern becomes
  // its path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  folder_ = pattern;
}

TempStore::~TempStore() {
  // The error_code overload keeps the destructor from throwing.
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
}

QuestionText questionText(std::int32_t id) {
  return {"驾驶机动车在道路上行驶，遇到这种情况应当怎样做？第" + std::to_string(id) + "题",
          {"减速慢行", "加速通过", "鸣喇叭示意", "停车等待"},
          1 + id % 4};
}

records::PaperQuestion question(std::int32_t id) {
  const QuestionText text = questionText(id);
  return {id, records::fingerprint(text.title, {text.options[0], text.options[1], text.options[2], text.options[3]},
                                   text.answer)};
}

records::ExamRecord handedIn(std::int64_t at, std::int32_t firstId) {
  records::ExamRecord exam;
  exam.handedInAt = at;
  exam.seeds = {0.1234567, 0.7654321, 0.5};
  for (std::int32_t i = 0; i < 100; ++i) {
    // Stepping by 37 scatters the ids: with firstId 0, i = 1 gives 37 % 20000 + 1 = 38.
    const auto [id, fingerprint] = question((firstId + i * 37) % kBookEntries + 1);
    // i % 7 == 3 holds for 14 values of i from 0 to 99, so the score is 86 and the paper fails the
    // 90 mark.
    const bool right = i % 7 != 3;
    exam.questions.push_back({id, fingerprint, right ? 1 : 2, right});
    exam.score += right ? 1 : 0;
  }
  exam.passed = exam.score >= 90;
  exam.secondsUsed = 1800;
  return exam;
}

bool fillStore(const std::filesystem::path& file, const records::BankName& bank) {
  records::Store store(file);
  for (std::int32_t id = 1; id <= kBookEntries; ++id) store.recordPracticeAnswer(bank, question(id), false, id, practice::bookRule());
  for (std::int64_t exam = 0; exam < kExams; ++exam) store.recordExam(bank, handedIn(exam, 0), 0);
  // False unless both counts come back exactly.
  return store.book(bank).size() == kBookEntries && store.exams(bank).size() == kExams;
}

}  // namespace recordsbench
