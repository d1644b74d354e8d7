#include "app/exam_review.h"

#include <utility>

#include "practice/record_keys.h"
#include "app/recorded_paper.h"

namespace app {
namespace {

constexpr const char* kBankUnreadable = "题库无法读取，不能重新打开这次考试的试卷。";
constexpr const char* kNoSuchExam = "找不到这次考试的记录，可能已被清除。";
constexpr const char* kBankChanged = "题库已有改动，不再含有这次考试的全部题目，无法重新打开这次的试卷。";

}  // namespace

std::variant<ReopenedExam, std::string> reopenExam(bank::BankSource& source, const std::string& bankFolder,
                                                   records::Store& store, std::int64_t examId) {
  // The bank is read first: its settings name it in the records.
  const std::optional<bank::Paper> settingsOnly = readPaperAgain(source, bankFolder, {}, {});
  if (!settingsOnly) return kBankUnreadable;
  const std::optional<records::ExamRecord> exam = store.exam(practice::bankName(settingsOnly->settings), examId);
  if (!exam) return kNoSuchExam;

  std::vector<std::int32_t> ids;
  std::vector<records::PaperQuestion> recorded;
  ReopenedExam reopened;
  for (const records::AnsweredQuestion& q : exam->questions) {
    ids.push_back(q.id);
    recorded.push_back({q.id, q.fingerprint});
    reopened.answers.push_back(q.answer);
  }
  std::optional<bank::Paper> paper = readPaperAgain(source, bankFolder, ids, exam->seeds);
  if (!paper) return kBankUnreadable;
  if (!holdsAsRecorded(*paper, recorded)) return kBankChanged;
  reopened.paper = std::move(*paper);
  return reopened;
}

}  // namespace app
