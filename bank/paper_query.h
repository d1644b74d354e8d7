#pragma once
// The one Jet SQL query that draws a paper.

#include <string>

#include "bank/subject_rules.h"

namespace bank {

// The first seed orders the judgement block, the second the single-choice block and the third
// the multiple-choice block of km4 (km1 has none and ignores it).
struct PaperSeeds {
  double first = 0;
  double second = 0;
  double third = 0;
};

// The query that draws the subject's blocks (subject_rules.h) in order, the nth block ordered by
// the nth seed.
std::string paperQuery(Subject subject, const PaperSeeds& seeds);

}  // namespace bank
