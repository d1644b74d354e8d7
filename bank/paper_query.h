#pragma once
// What draws a subject's paper: its blocks and how their random keys are formed, as the subject's
// rules give them, and the Jet SQL text of that draw, which `exam-bank paper --query` and the
// paper's `query` show. The program draws from the blocks themselves and never reads the text
// back.

#include <cstddef>
#include <string>
#include <vector>

#include "bank/subject_rules.h"

namespace bank {

// The first seed orders the judgement block, the second the single-choice block and the third
// the multiple-choice block of km4 (km1 has none and ignores it).
struct PaperSeeds {
  double first = 0;
  double second = 0;
  double third = 0;
};

// The seed of the paper's block at `index` (0 to 2).
double blockSeed(const PaperSeeds& seeds, std::size_t index);

// A paper as it is drawn: its blocks in order, keyed alike.
struct PaperPlan {
  std::vector<PaperBlock> blocks;
  RndKey key = RndKey::SeedMinusId;
};

// The subject's paper as its rules (subject_rules.h) draw it.
PaperPlan paperPlan(Subject subject);

// The Jet SQL text of the subject's draw, block i ordered by seed i.
std::string paperQuery(Subject subject, const PaperSeeds& seeds);

}  // namespace bank
