#pragma once
// The one Jet SQL query that draws a paper.

#include <cstdint>
#include <string>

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

std::string paperQuery(Subject subject, const PaperSeeds& seeds);

}  // namespace bank
