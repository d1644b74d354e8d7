/*
 * Builds the book entry a wrong answer leaves, advances or ends an entry on a right answer, and
 * hands out one shared rule object.
 */
#include "practice/book_rule.h"

namespace practice {

records::BookEntry WrongAnswerBook::wrong(const std::optional<records::BookEntry>& entry,
                                          const records::PaperQuestion& question, std::int64_t at) const {
  const bool same = entry && entry->fingerprint == question.fingerprint;
  // A wrong answer on the same text, e.g. timesWrong 2, gives 3; no entry, or one for another
  // text, starts again at 1.
  return {question.id, question.fingerprint, same ? entry->timesWrong + 1 : 1, at, 0};
}

// A streak of answers to another text than the one got wrong says nothing of it.
std::optional<records::BookEntry> WrongAnswerBook::right(const records::BookEntry& entry,
                                                         const records::PaperQuestion& question,
                                                         std::int32_t leaveAfter) const {
  records::BookEntry next = entry;
  if (next.fingerprint == question.fingerprint) ++next.rightStreak;
  // nullopt means the question leaves: with leaveAfter 3, a streak going from 2 to 3 leaves.
  if (leaves(next, leaveAfter)) return std::nullopt;
  return next;
}

bool WrongAnswerBook::leaves(const records::BookEntry& entry, std::int32_t leaveAfter) const {
  return entry.rightStreak >= leaveAfter;
}

const records::BookRule& bookRule() {
  static const WrongAnswerBook rule;
  return rule;
}

}  // namespace practice
