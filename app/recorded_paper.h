#pragma once
// A paper the records keep, by its question ids and fingerprints, read again from the bank: the
// paper a killed run left and a handed-in paper reopened for review both come back this way, and
// only when the bank still holds every question as it was.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bank/bank_source.h"
#include "bank/paper.h"
#include "records/record_types.h"

namespace app {

// The questions of ids as the bank in bankFolder holds them now, in the order of ids (leaving out
// those it no longer holds), with the bank's settings and the seeds given; none when the bank
// cannot be read.
std::optional<bank::Paper> readPaperAgain(bank::BankSource& source, const std::string& bankFolder,
                                          std::span<const std::int32_t> ids, const records::Seeds& seeds);

// Whether paper holds exactly the recorded questions, in their order, each as it was recorded.
bool holdsAsRecorded(const bank::Paper& paper, const std::vector<records::PaperQuestion>& recorded);

}  // namespace app
