/*
 * Rebuilds a handed-in exam for review from the records and the bank as it stands now. reopenExam
 * reads the bank twice: first with no questions, only to learn the settings that name it in the
 * records, then with the exam's question ids and seeds. Each recorded answer is matched to its
 * question by id. It is marked Gone when the bank no longer holds the question, and Changed when
 * the question's fingerprint differs from the recorded one.
 */
#include "app/exam_review.h"

#include <unordered_map>
#include <utility>

#include "practice/record_keys.h"
#include "app/recorded_paper.h"

namespace app {
namespace {

constexpr const char* kBankUnreadable = "题库无法读取，不能重新打开这次考试的试卷。";
constexpr const char* kNoSuchExam = "找不到这次考试的记录，可能已被清除。";

}  // namespace

std::variant<ReopenedExam, std::string> reopenExam(bank::BankSource& source, const std::string& bankFolder,
                                                   records::Store& store, std::int64_t examId) {
  // The bank is read first: its settings name it in the records.
  const std::optional<bank::Paper> settingsOnly = readPaperAgain(source, bankFolder, {}, {});
  if (!settingsOnly) return kBankUnreadable;
  const std::optional<records::ExamRecord> exam = store.exam(practice::bankName(settingsOnly->settings), examId);
  if (!exam) return kNoSuchExam;

  std::vector<std::int32_t> ids;
  for (const records::AnsweredQuestion& q : exam->questions) ids.push_back(q.id);
  std::optional<bank::Paper> paper = readPaperAgain(source, bankFolder, ids, exam->seeds);
  if (!paper) return kBankUnreadable;
  // Questions are moved into a map keyed by id; if an id appears twice, emplace keeps the first.
  std::unordered_map<std::int32_t, bank::Question> held;
  for (bank::Question& q : paper->questions) held.emplace(q.id, std::move(q));

  ReopenedExam reopened;
  reopened.paper.settings = paper->settings;
  reopened.paper.seeds = paper->seeds;
  for (const records::AnsweredQuestion& q : exam->questions) {
    exam::HandedInQuestion handedIn{q.answer, q.right, exam::Standing::AsAnswered};
    const auto found = held.find(q.id);
    if (found == held.end()) {
      handedIn.standing = exam::Standing::Gone;
      // A placeholder question carrying only the id keeps the card numbering the same as when the
      // exam was handed in.
      reopened.paper.questions.emplace_back().id = q.id;
    } else {
      if (practice::fingerprintOf(found->second) != q.fingerprint) handedIn.standing = exam::Standing::Changed;
      reopened.paper.questions.push_back(found->second);
    }
    reopened.questions.push_back(handedIn);
  }
  return reopened;
}

}  // namespace app
