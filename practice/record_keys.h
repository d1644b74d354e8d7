#pragma once
// How the program's records name what they are about: the time, a question and a bank.

#include <cstdint>

#include "bank/paper.h"
#include "records/record_types.h"

namespace practice {

// The current time in Unix seconds.
std::int64_t unixNow();

// A question's fingerprint as its records keep it.
std::int64_t fingerprintOf(const bank::Question& question);

// The question as its records name it: its id and fingerprint.
records::PaperQuestion recordKey(const bank::Question& question);

// The bank as its records know it, from its settings row.
records::BankName bankName(const bank::Settings& settings);

}  // namespace practice
