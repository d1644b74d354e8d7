/*
 * Reads the bank for practice: its settings row and, after the question table is checked, the
 * questions of the types its subject's paper uses. Any failure clears both and records why in
 * error.
 */
#include "app/practice_bank.h"

#include <algorithm>

#include "bank/bank_errors.h"
#include "bank/bank_image.h"
#include "bank/bank_source.h"
#include "bank/question_bank.h"
#include "bank/subject_rules.h"

namespace app {

std::vector<bank::QuestionType> subjectTypes(const bank::Settings& settings) {
  std::vector<bank::QuestionType> types;
  if (!settings.subject) return types;
  for (const bank::PaperBlock& block : bank::subjectRules(settings.subject).blocks) {
    // Each type is kept once, at its first block, so blocks of types A, B, A give A, B.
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

}  // namespace app
