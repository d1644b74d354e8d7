/*
 * Builds the texts that announce a score; the pass or fail prefix follows passed from scoring.h.
 */
#include "exam/result_text.h"

#include "exam/scoring.h"

namespace exam {

std::string scoreLabelText(std::int32_t score) {
  return "本次得分:" + std::to_string(score) + "分";
}

std::string resultMessage(std::int32_t score) {
  const char* prefix =
      passed(score) ? "恭喜您考试过关,您的得分为:" : "对不起,您末通过考试,您的得分为:";
  return prefix + std::to_string(score) + "分";
}

}  // namespace exam
