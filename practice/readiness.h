#pragma once
// Whether the candidate's mock exams say they are ready for the real test.

#include <cstdint>
#include <span>
#include <string>

namespace practice {

// The exams that decide readiness: the last ones sat.
inline constexpr std::int32_t kReadinessExams = 3;

// Ready when the last kReadinessExams scores (oldest first) are all at the pass mark or above;
// fewer exams than that are not enough to tell.
bool isReady(std::span<const std::int32_t> scoresOldestFirst);

// The sentence that tells the candidate so in plain Chinese: ready, not yet, or how many exams
// were sat when they are too few to tell.
std::string readinessSentence(std::span<const std::int32_t> scoresOldestFirst);

}  // namespace practice
