/*
 * Builds the question lists for the chapter, wrong-answer book, starred and paper-mistake runs.
 * The book and starred runs take two steps: idsOf gives the ids to read from the bank. Then
 * bookRun or favouritesRun keeps those read questions whose current fingerprint still equals the
 * recorded one.
 */
#include "practice/practice_runs.h"

#include <chrono>
#include <unordered_map>

#include "practice/record_keys.h"

namespace practice {
namespace {

// Of the questions read, those the records name by id and fingerprint, in the records' order.
std::vector<bank::Question> matching(std::span<const bank::Question> read,
                                     const std::vector<records::PaperQuestion>& wanted) {
  // With a duplicate id in read, emplace keeps the first. A missing id or a changed fingerprint
  // drops that record, so the run can be shorter than the records.
  std::unordered_map<std::int32_t, const bank::Question*> byId;
  for (const bank::Question& q : read) byId.emplace(q.id, &q);
  std::vector<bank::Question> run;
  for (const records::PaperQuestion& key : wanted) {
    const auto found = byId.find(key.id);
    if (found != byId.end() && fingerprintOf(*found->second) == key.fingerprint) run.push_back(*found->second);
  }
  return run;
}

}  // namespace

std::vector<bank::Question> chapterRun(std::span<const bank::Question> questions, std::string_view chapter) {
  std::vector<bank::Question> run;
  for (const bank::Question& q : questions) {
    if (q.chapter == chapter) run.push_back(q);
  }
  return run;
}

std::vector<std::int32_t> idsOf(std::span<const records::BookEntry> book) {
  std::vector<std::int32_t> ids;
  for (const records::BookEntry& entry : book) ids.push_back(entry.question);
  return ids;
}

std::vector<std::int32_t> idsOf(std::span<const records::PaperQuestion> questions) {
  std::vector<std::int32_t> ids;
  for (const records::PaperQuestion& q : questions) ids.push_back(q.id);
  return ids;
}

std::vector<bank::Question> bookRun(std::span<const bank::Question> read, std::span<const records::BookEntry> book) {
  std::vector<records::PaperQuestion> wanted;
  for (const records::BookEntry& entry : book) wanted.push_back({entry.question, entry.fingerprint});
  return matching(read, wanted);
}

std::vector<bank::Question> favouritesRun(std::span<const bank::Question> read,
                                          std::span<const records::PaperQuestion> favourites) {
  // The span is copied into a vector because matching takes the records as one.
  return matching(read, {favourites.begin(), favourites.end()});
}

std::vector<bank::Question> paperMistakesRun(const exam::Session& session) {
  std::vector<bank::Question> run;
  if (session.state() != exam::State::Reviewing) return run;
  // min keeps the loop inside both counts, and number - 1 indexes the paper. Gone numbers, which a
  // reopened paper's bank no longer holds, are skipped.
  const std::int32_t scored = std::min(session.questionCount(), session.paperSize());
  for (std::int32_t number = 1; number <= scored; ++number) {
    if (session.standing(number) == exam::Standing::Gone) continue;
    if (!session.answeredRight(number)) run.push_back(session.paper().questions[static_cast<std::size_t>(number - 1)]);
  }
  return run;
}

std::uint64_t clockSeed() {
  // The tick count is in the system clock's own unit, so the seed changes from call to call but
  // has no fixed scale.
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace practice
