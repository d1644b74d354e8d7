#pragma once
// A handed-in mock exam opened again for review, from the records and the bank as they are now.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "bank/bank_source.h"
#include "bank/paper.h"
#include "records/store.h"

namespace app {

// What the exam window needs to show the exam in review: its paper with the questions as the
// bank holds them now, and the answers as given, by card.
struct ReopenedExam {
  bank::Paper paper;
  std::vector<bank::AnswerCode> answers;
};

// The exam of examId on the bank in bankFolder (named by the bank's own settings), its paper read
// again from the bank; or, when it cannot be shown as it was, why, in a sentence for the
// candidate: the bank cannot be read, the records hold no such exam of this bank, or the bank
// no longer holds every one of its questions as they were.
std::variant<ReopenedExam, std::string> reopenExam(bank::BankSource& source, const std::string& bankFolder,
                                                   records::Store& store, std::int64_t examId);

}  // namespace app
