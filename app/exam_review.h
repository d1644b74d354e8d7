#pragma once
// A handed-in mock exam opened again for review, from the records and the bank as they are now.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "bank/bank_source.h"
#include "bank/paper.h"
#include "exam/session.h"
#include "records/store.h"

namespace app {

// What the exam window needs to show the exam in review, by card: its paper with the questions as
// the bank holds them now (a question the bank no longer holds keeps its place, by its id alone),
// and what was answered and judged, with how each question stands in the bank now.
struct ReopenedExam {
  bank::Paper paper;
  std::vector<exam::HandedInQuestion> questions;
};

// The exam of examId on the bank in bankFolder (named by the bank's own settings), its paper read
// again from the bank; a question the bank changed or lost since is marked so, and the rest shows
// as it was. Or, when it cannot be shown, why, in a sentence for the candidate: the bank cannot be
// read, or the records hold no such exam of this bank.
std::variant<ReopenedExam, std::string> reopenExam(bank::BankSource& source, const std::string& bankFolder,
                                                   records::Store& store, std::int64_t examId);

}  // namespace app
