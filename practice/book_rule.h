#pragma once
// The wrong-answer book's rule: a question got wrong enters the book (once more wrong: its count
// grows; a question whose text changed starts a new entry, as the old one was about another
// text); a right answer in practice lengthens the streak of right answers in a row, and the
// question leaves the book once the streak reaches the candidate's leave-after. The records
// store keeps what the rule decides.

#include <cstdint>
#include <optional>

#include "records/book_rule.h"

namespace practice {

// The fewest and most right answers in a row the candidate can ask for before a question leaves.
inline constexpr std::int32_t kLeaveAfterLeast = 1;
inline constexpr std::int32_t kLeaveAfterMost = 5;

class WrongAnswerBook final : public records::BookRule {
 public:
  records::BookEntry wrong(const std::optional<records::BookEntry>& entry, const records::PaperQuestion& question,
                           std::int64_t at) const override;
  std::optional<records::BookEntry> right(const records::BookEntry& entry, const records::PaperQuestion& question,
                                          std::int32_t leaveAfter) const override;
  bool leaves(const records::BookEntry& entry, std::int32_t leaveAfter) const override;
};

// The rule as the program keeps it.
const records::BookRule& bookRule();

}  // namespace practice
