#pragma once
// The rules of each subject's exam in one table: the paper's blocks and how they are drawn, the
// time allowed, the points a right answer scores, and the answer card. The paper, the exam, the
// window and the bank keepers' tools all read them from here.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "bank/question_bank.h"

namespace bank {

// The subject of a paper; the values are the exam's subjectCode.
enum class Subject : std::int32_t { Km1 = 1, Km4 = 4 };

// How a block's random key is made from its seed and a question's id. The subjects' papers were
// written with different keys, and the key decides which questions a seed draws.
enum class RndKey {
  SeedMinusId,        // Rnd(seed-id)
  NegatedIdPlusSeed,  // Rnd(-(id+seed))
};

// One block of a paper: up to `size` questions of one type.
struct PaperBlock {
  QuestionType type;
  int size;
};

// The answer card has this many cards to a row.
inline constexpr int kCardsPerRow = 25;

struct SubjectRules {
  std::string_view ksmode;             // as the settings name the subject, byte for byte
  std::string_view name;               // as the printed paper names it
  std::span<const PaperBlock> blocks;  // in the order the paper draws them, the first seed's first
  RndKey key;
  std::int32_t questionCount;  // the positions a submission scores: a full paper
  int minutes;                 // the time allowed
  std::int32_t pointsPerRightAnswer;
  std::int32_t cardRows;  // the rows of the answer card a full paper shows

  std::int32_t cardCount() const { return cardRows * kCardsPerRow; }
  bool draws(std::int64_t type) const;
};

// The rules of a subject. Without one (settings that name no subject, or none read yet) the exam
// still has a card to fill and a clock to run: 50 positions at a point each, 30 minutes, the full
// card, and no paper to draw.
const SubjectRules& subjectRules(std::optional<Subject> subject);

// The subject a settings row's ksmode names, compared byte for byte: "KM1" or "km1 " is none.
std::optional<Subject> subjectOf(std::string_view ksmode);

// The cards a paper of `size` questions gets: the card of the subject whose full paper has
// exactly that size, else the full card of a km1 paper (a bank too small for its paper gets
// every card).
std::int32_t cardCountFor(std::int64_t size);

}  // namespace bank
