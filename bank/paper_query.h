#pragma once
// What draws a subject's paper: its blocks and how their random keys are formed, and the Jet SQL
// text of that draw, which `exam-bank paper --query` and the paper's `query` show. The program
// draws from the blocks themselves and never reads the text back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bank/question_bank.h"

namespace bank {

// The subject of a paper; the values are the exam's subjectCode.
enum class Subject : std::int32_t { Km1 = 1, Km4 = 4 };

// The first seed orders the judgement block, the second the single-choice block and the third
// the multiple-choice block of km4 (km1 has none and ignores it).
struct PaperSeeds {
  double first = 0;
  double second = 0;
  double third = 0;
};

// The seed of the paper's block at `index` (0 to 2).
double blockSeed(const PaperSeeds& seeds, std::size_t index);

std::string paperQuery(Subject subject, const PaperSeeds& seeds);

// The subject a settings row's ksmode names, compared byte for byte: "KM1" or "km1 " is none.
std::optional<Subject> subjectOf(std::string_view ksmode);

// One block of a paper: up to `size` questions of one type.
struct PaperBlock {
  QuestionType type;
  int size;
};

// The blocks of a subject's paper in the order they are drawn.
std::vector<PaperBlock> paperBlocks(Subject subject);

// How a block's random key is formed from its seed and a question's id.
enum class RndKey {
  SeedMinusId,        // Rnd(seed-id)
  NegatedIdPlusSeed,  // Rnd(-(id+seed))
};

// A paper as it is drawn: its blocks in order, keyed alike.
struct PaperSpec {
  std::vector<PaperBlock> blocks;
  RndKey key = RndKey::SeedMinusId;
};

PaperSpec paperSpec(Subject subject);

// The length of a full paper: the sum of its blocks.
int fullPaperSize(Subject subject);

// The time a subject's exam allows.
int examMinutes(Subject subject);

}  // namespace bank
