/*
 * Picks a smart-practice run as indices into the model's questions. It mixes never-seen questions
 * with weak ones and puts known ones last.
 */
#include "practice/smart_run.h"

#include <algorithm>

namespace practice {

std::vector<std::size_t> smartRun(const CandidateModel& model, std::int32_t size) {
  const auto& questions = model.questions();
  const auto wanted = static_cast<std::size_t>(std::clamp(size, kShortestRun, kLongestRun));
  std::vector<std::size_t> weak, fresh, known;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    if (questions[i].seen == Seen::Never)
      fresh.push_back(i);
    else
      (questions[i].seen == Seen::Known ? known : weak).push_back(i);
  }
  const auto byChance = [&](std::size_t a, std::size_t b) { return questions[a].chance < questions[b].chance; };
  const auto lowest = [&](std::vector<std::size_t>& list) {
    const std::size_t keep = std::min(list.size(), wanted);
    std::partial_sort(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(keep), list.end(), byChance);
    list.resize(keep);
  };
  // The weak and known lists keep only their wanted lowest-chance members, lowest first; the fresh
  // list keeps bank order and is not trimmed.
  lowest(weak);
  lowest(known);
  std::vector<std::size_t> run;
  std::size_t w = 0, f = 0, k = 0;
  while (run.size() < wanted && (w < weak.size() || f < fresh.size() || k < known.size())) {
    // Slots whose number is a multiple of kNewEvery take a fresh question, as does any slot once
    // weak ones run out. Known ones come only when both are used up, and the run falls short of
    // wanted if all three are.
    const bool newTurn = (run.size() + 1) % kNewEvery == 0;
    if (f < fresh.size() && (newTurn || w >= weak.size()))
      run.push_back(fresh[f++]);
    else if (w < weak.size())
      run.push_back(weak[w++]);
    else
      run.push_back(known[k++]);
  }
  return run;
}

std::int32_t dueToday(const CandidateModel& model) {
  // Counts never-seen and weak questions alike.
  return static_cast<std::int32_t>(std::ranges::count_if(
      model.questions(), [](const QuestionKnowledge& q) { return q.seen != Seen::Known; }));
}

}  // namespace practice
