#pragma once
// 智能练习: which questions a run practises, where the candidate is weakest. The questions
// answered before and not known (chance below kKnownChance, practice/candidate_model.h) come
// lowest chance first, and a known question that is fading falls among them by itself as its
// chance drops, before it is forgotten; one place in kNewEvery goes to a question never seen,
// in the bank's order, so that the bank is covered as the weak ones are worked on. When those
// run out, the known questions follow, least sure first.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "practice/candidate_model.h"

namespace practice {

inline constexpr std::int32_t kRunSize = 20;
inline constexpr std::int32_t kShortestRun = 10;
inline constexpr std::int32_t kLongestRun = 50;
// One question in four is new: enough to go through a 1,000-question bank in a few weeks of
// daily runs while most of the practice goes where the candidate is weak.
inline constexpr std::int32_t kNewEvery = 4;

// The indexes (into model.questions()) of the next run's questions in the order to ask them;
// size is kept within kShortestRun and kLongestRun, and the run is shorter only when the bank is.
std::vector<std::size_t> smartRun(const CandidateModel& model, std::int32_t size = kRunSize);

// How many questions 智能练习 would bring today: those never seen and those answered before
// whose chance is below kKnownChance.
std::int32_t dueToday(const CandidateModel& model);

}  // namespace practice
