#pragma once
// The one Jet SQL query that draws a paper.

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

std::string paperQuery(Subject subject, const PaperSeeds& seeds);

// The subject a settings row's ksmode names, compared byte for byte: "KM1" or "km1 " is none.
std::optional<Subject> subjectOf(std::string_view ksmode);

// One block of a paper: up to `size` questions of one type.
struct PaperBlock {
  QuestionType type;
  int size;
};

// The blocks of a subject's paper in the order the paper query draws them.
std::vector<PaperBlock> paperBlocks(Subject subject);

// The length of a full paper: the sum of its blocks.
int fullPaperSize(Subject subject);

// The time a subject's exam allows.
int examMinutes(Subject subject);

}  // namespace bank
