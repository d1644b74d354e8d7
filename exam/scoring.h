#pragma once
// Turning the stored answers into a score and a verdict.

#include <cstdint>

namespace bank {
class RecordSet;
}

namespace exam {

struct Exam;

constexpr std::int32_t kPassMark = 90;

// 100 for a km1 paper; 50 for km4 and also while no subject has been recognised.
std::int32_t questionCount(const Exam& exam);

// 2 for km4, 1 otherwise, so that a perfect paper scores 100 in both subjects.
std::int32_t pointsPerRightAnswer(const Exam& exam);

// Visits positions 0 .. questionCount-1 of the paper open in paper (moving it; no position can
// be relied on afterwards) and adds the points for every stored answer equal to the question's
// `answer`. A position past the paper's end reads as answer 0.
std::int32_t scorePaper(const Exam& exam, bank::RecordSet& paper);

inline bool passed(std::int32_t score) { return score >= kPassMark; }

}  // namespace exam
