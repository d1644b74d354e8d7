#pragma once
// The bank as practice reads it: its settings row and every question of the subject's types in
// ascending id, read once when the practice window opens.

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "bank/paper.h"

namespace bank {
class BankSource;
}

namespace practice {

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

// The bank read on a thread of its own from the program's start on, while Qt sets up and the
// window is made: reading 20,000 questions takes longer than the exam's draw.
class PracticeBankReading {
 public:
  // Begins reading; without a thread to read on, take() reads.
  PracticeBankReading(bank::BankSource& source, std::string folder, std::string siteBase);
  // The bank of folder with siteBase: the one read ahead when it is of that folder, else read now.
  PracticeBank take(const std::string& folder, const std::string& siteBase);
  // Returns once take() has nothing left to wait for on the reading thread.
  void wait() const;

 private:
  bank::BankSource& source_;
  std::string folder_;
  std::future<PracticeBank> reading_;
};

// The question types the subject's paper draws from, in the order of its blocks.
std::vector<bank::QuestionType> subjectTypes(const bank::Settings& settings);

}  // namespace practice
