/*
 * Builds the keys that records use for the time, a question and a bank.
 */
#include "practice/record_keys.h"

#include <ctime>

#include "records/fingerprint.h"

namespace practice {

std::int64_t unixNow() { return static_cast<std::int64_t>(std::time(nullptr)); }

std::int64_t fingerprintOf(const bank::Question& q) {
  // Only the title, the four items and the answer go in, so editing any of them makes old records
  // stop matching. The id is kept beside the fingerprint.
  return records::fingerprint(q.title, {q.items[0], q.items[1], q.items[2], q.items[3]}, q.answer);
}

records::PaperQuestion recordKey(const bank::Question& question) { return {question.id, fingerprintOf(question)}; }

records::BankName bankName(const bank::Settings& settings) { return {settings.ksmode, settings.caption}; }

}  // namespace practice
