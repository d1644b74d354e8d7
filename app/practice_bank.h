#pragma once
// The bank as practice reads it: its settings row and every question of the subject's types in
// ascending id, read once when the practice window opens.

#include <optional>
#include <string>
#include <vector>

#include "bank/paper.h"

namespace bank {
class BankSource;
}

namespace app {

struct PracticeBank {
  std::string folder;    // holds picture/ and tiku/
  std::string siteBase;  // the explanation site's base; "" for none
  bank::Settings settings;
  std::vector<bank::Question> questions;  // the subject's, in ascending id
  std::optional<bank::PaperError> error;  // why the bank could not be read
};

// Reads bankPath(folder) through the source (an import begun earlier is waited for). Settings
// that name no subject give no questions.
PracticeBank readPracticeBank(bank::BankSource& source, const std::string& folder, const std::string& siteBase);

// The question types the subject's paper draws from, in the order of its blocks.
std::vector<bank::QuestionType> subjectTypes(const bank::Settings& settings);

}  // namespace app
