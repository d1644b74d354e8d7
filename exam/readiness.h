#pragma once
// Whether the candidate's mock exams say they are ready to book the real test: the last few all
// passed. One rule, for the records page and the practice start page alike.

#include <cstdint>
#include <string>
#include <vector>

namespace exam {

// The mock exams, newest last, that must all pass.
inline constexpr std::int32_t kReadinessRun = 3;

enum class Readiness { TooFewExams, NotYet, Ready };

// scores: the mock exams' scores, oldest first.
Readiness readiness(const std::vector<std::int32_t>& scores);

// The sentence that tells the candidate, in plain Chinese; examCount is how many they sat.
std::string readinessText(Readiness readiness, std::size_t examCount);

}  // namespace exam
