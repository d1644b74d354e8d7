/*
 * Reads the bank's settings and the questions of the subject's types into a PracticeBank, turning
 * any failure into the bank's error, and can run that read ahead on a thread of its own.
 * PracticeBankReading starts readPracticeBank with std::async when it is made. take() hands back
 * that result when the folder asked for is the one read ahead, and otherwise reads on the caller's
 * thread.
 */
#include "practice/practice_bank.h"

#include <algorithm>
#include <functional>
#include <system_error>
#include <utility>

#include "bank/bank_errors.h"
#include "bank/bank_image.h"
#include "bank/bank_source.h"
#include "bank/question_bank.h"
#include "bank/subject_rules.h"

namespace practice {

std::vector<bank::QuestionType> subjectTypes(const bank::Settings& settings) {
  std::vector<bank::QuestionType> types;
  if (!settings.subject) return types;
  for (const bank::PaperBlock& block : bank::subjectRules(settings.subject).blocks) {
    // Each type is kept once, at its first block, so two blocks of one type ask for that type
    // once.
    if (std::find(types.begin(), types.end(), block.type) == types.end()) types.push_back(block.type);
  }
  return types;
}

PracticeBank readPracticeBank(bank::BankSource& source, const std::string& folder, const std::string& siteBase) {
  PracticeBank practice{folder, siteBase, {}, {}, std::nullopt};
  const std::string path = bank::bankPath(folder);
  try {
    const auto image = source.open(path, bank::paperTables());
    practice.settings = image->settings();
    image->checkQuestionTable();
    practice.questions = image->questionsOfTypes(subjectTypes(practice.settings));
  } catch (...) {
    practice.settings = {};
    practice.questions.clear();
    practice.error = bank::currentFailure(path);
  }
  return practice;
}

PracticeBankReading::PracticeBankReading(bank::BankSource& source, std::string folder, std::string siteBase)
    : source_(source), folder_(std::move(folder)) {
  try {
    // The source goes by reference, so it must outlive the reading; the folder is copied into the
    // task.
    reading_ = std::async(std::launch::async, readPracticeBank, std::ref(source_), folder_, std::move(siteBase));
  } catch (const std::system_error&) {
    // No thread: take() reads on the caller's.
  }
}

PracticeBank PracticeBankReading::take(const std::string& folder, const std::string& siteBase) {
  // After get() the future is no longer valid, so a second take() reads again, as it does with no
  // thread or another folder.
  if (!reading_.valid() || folder != folder_) return readPracticeBank(source_, folder, siteBase);
  PracticeBank read = reading_.get();
  // siteBase is not read from the bank, so the caller's replaces the one given when reading began.
  read.siteBase = siteBase;
  return read;
}

void PracticeBankReading::wait() const {
  if (reading_.valid()) reading_.wait();
}

}  // namespace practice
