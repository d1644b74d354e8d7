// The wrong-answer book's rule on its own: what a wrong and a right answer make of a question's
// entry, and when an entry is out under the candidate's leave-after.

#include "practice/book_rule.h"

#include <gtest/gtest.h>

#include <optional>

namespace practice {
namespace {

using records::BookEntry;
using records::PaperQuestion;

TEST(BookRule, AWrongAnswerEntersTheBookOrCountsOnceMoreAndEndsTheStreak) {
  const PaperQuestion question{7, 70};
  struct Case {
    const char* what;
    std::optional<BookEntry> entry;
    BookEntry after;
  };
  // In these entries the third field counts wrong answers, the fourth becomes the value passed to
  // wrong (500), and the fifth drops to 0. An entry whose second field differs from the question's
  // starts over with a count of 1 instead of adding to its old 3.
  const Case cases[] = {
      {"not in the book", std::nullopt, {7, 70, 1, 500, 0}},
      {"in the book with two right since", BookEntry{7, 70, 3, 100, 2}, {7, 70, 4, 500, 0}},
      {"in the book as another text", BookEntry{7, 69, 3, 100, 1}, {7, 70, 1, 500, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(bookRule().wrong(c.entry, question, 500), c.after) << c.what;
}

TEST(BookRule, RightAnswersInARowTakeAQuestionOutAtTheCandidatesCount) {
  const PaperQuestion question{7, 70};
  struct Case {
    const char* what;
    BookEntry entry;
    std::int32_t leaveAfter;
    std::optional<BookEntry> after;
  };
  // right adds one to the fifth field and returns nullopt once that reaches leaveAfter; e.g. 1 + 1
  // = 2 with leaveAfter 2. An entry whose second field differs from the question's comes back
  // unchanged.
  const Case cases[] = {
      {"the first right of two", {7, 70, 2, 100, 0}, 2, BookEntry{7, 70, 2, 100, 1}},
      {"the second right of two", {7, 70, 2, 100, 1}, 2, std::nullopt},
      {"one is enough", {7, 70, 2, 100, 0}, 1, std::nullopt},
      {"the fourth of five", {7, 70, 2, 100, 3}, 5, BookEntry{7, 70, 2, 100, 4}},
      {"an answer to another text counts nothing", {7, 69, 2, 100, 0}, 1, BookEntry{7, 69, 2, 100, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(bookRule().right(c.entry, question, c.leaveAfter), c.after) << c.what;
}

TEST(BookRule, AnEntryIsOutOnceItsStreakReachesTheRule) {
  const BookEntry entry{7, 70, 2, 100, 3};
  // leaves holds when the fifth field is at least the given count: 3 >= 1 and 3 >= 3, but not 3 >=
  // 4. An entry at 0 stays even at kLeaveAfterLeast, so that constant is above 0.
  EXPECT_TRUE(bookRule().leaves(entry, 1));
  EXPECT_TRUE(bookRule().leaves(entry, 3));
  EXPECT_FALSE(bookRule().leaves(entry, 4));
  EXPECT_FALSE(bookRule().leaves({7, 70, 1, 100, 0}, kLeaveAfterLeast));
}

}  // namespace
}  // namespace practice
