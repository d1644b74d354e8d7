#include "exam/readiness.h"

#include <algorithm>

#include "exam/texts.h"

namespace exam {

Readiness readiness(const std::vector<std::int32_t>& scores) {
  if (scores.size() < static_cast<std::size_t>(kReadinessRun)) return Readiness::TooFewExams;
  const bool allPassed = std::all_of(scores.end() - kReadinessRun, scores.end(),
                                     [](std::int32_t score) { return score >= kPassMark; });
  return allPassed ? Readiness::Ready : Readiness::NotYet;
}

std::string readinessText(Readiness readiness, std::size_t examCount) {
  const std::string run = std::to_string(kReadinessRun);
  const std::string pass = std::to_string(kPassMark);
  switch (readiness) {
    case Readiness::Ready:
      return "最近 " + run + " 次均在 " + pass + " 分以上：可以预约考试了。";
    case Readiness::NotYet:
      return "最近 " + run + " 次并非都在 " + pass + " 分以上：还不宜预约考试，请继续练习。";
    case Readiness::TooFewExams:
      break;
  }
  return "已考 " + std::to_string(examCount) + " 次模拟考试：考满 " + run + " 次且都在 " + pass +
         " 分以上，才算可以预约考试。";
}

}  // namespace exam
