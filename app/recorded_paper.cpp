/*
 * Rebuilds a recorded paper from the bank: questions are read again by id with the bank's current
 * settings and the recorded seeds. The paper counts as the recorded one only when each question's
 * record key equals the entry in the same place.
 */
#include "app/recorded_paper.h"

#include <exception>

#include "practice/record_keys.h"
#include "bank/bank_image.h"
#include "bank/question_bank.h"

namespace app {

std::optional<bank::Paper> readPaperAgain(bank::BankSource& source, const std::string& bankFolder,
                                          std::span<const std::int32_t> ids, const records::Seeds& seeds) {
  try {
    const auto image = source.open(bank::bankPath(bankFolder), bank::paperTables());
    bank::Paper paper;
    paper.settings = image->settings();
    paper.questions = image->questionsWithIds(ids).questions;
    paper.seeds = {seeds[0], seeds[1], seeds[2]};
    return paper;
  } catch (const std::exception&) {
    // Any std::exception while opening or reading gives no paper.
    return std::nullopt;
  }
}

bool holdsAsRecorded(const bank::Paper& paper, const std::vector<records::PaperQuestion>& recorded) {
  // A question the bank no longer holds shortens the paper, so sizes differ.
  if (paper.questions.size() != recorded.size()) return false;
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    if (recorded[i] != practice::recordKey(paper.questions[i])) return false;
  }
  return true;
}

}  // namespace app
