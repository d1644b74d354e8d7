/*
 * Judges readiness from mock-exam scores, oldest first. Only the last kReadinessExams scores
 * count, and readinessSentence builds its message from isReady and the number of exams.
 */
#include "practice/readiness.h"

#include <algorithm>

#include "exam/texts.h"

namespace practice {

bool isReady(std::span<const std::int32_t> scoresOldestFirst) {
  if (scoresOldestFirst.size() < static_cast<std::size_t>(kReadinessExams)) return false;
  // Older scores never matter: a failed first exam followed by three passes is ready.
  const auto last = scoresOldestFirst.last(static_cast<std::size_t>(kReadinessExams));
  return std::all_of(last.begin(), last.end(), [](std::int32_t score) { return score >= exam::kPassMark; });
}

std::string readinessSentence(std::span<const std::int32_t> scoresOldestFirst) {
  const std::string run = std::to_string(kReadinessExams);
  const std::string pass = std::to_string(exam::kPassMark);
  if (isReady(scoresOldestFirst)) return "最近 " + run + " 次均在 " + pass + " 分以上：可以预约考试了。";
  // Enough exams have been sat, but one of the last kReadinessExams is below the pass mark.
  if (scoresOldestFirst.size() >= static_cast<std::size_t>(kReadinessExams))
    return "最近 " + run + " 次并非都在 " + pass + " 分以上：还不宜预约考试，请继续练习。";
  return "已考 " + std::to_string(scoresOldestFirst.size()) + " 次模拟考试：考满 " + run + " 次且都在 " + pass +
         " 分以上，才算可以预约考试。";
}

}  // namespace practice
