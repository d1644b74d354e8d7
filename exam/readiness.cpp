/*
 * Reports readiness only when at least kReadinessExams scores exist and the newest kReadinessExams
 * of them, at the span's end, all reach kPassMark.
 */
#include "exam/readiness.h"

#include <algorithm>

#include "exam/texts.h"

namespace exam {

bool isReady(std::span<const std::int32_t> scoresOldestFirst) {
  if (scoresOldestFirst.size() < static_cast<std::size_t>(kReadinessExams)) return false;
  const auto last = scoresOldestFirst.last(static_cast<std::size_t>(kReadinessExams));
  return std::all_of(last.begin(), last.end(), [](std::int32_t score) { return score >= kPassMark; });
}

}  // namespace exam
