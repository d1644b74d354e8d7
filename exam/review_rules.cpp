/*
 * Turns a question's stored answer and explanation date into what the review panel shows: letters
 * or 对/错 for the key, and whether the explanation link appears, by comparing linearised day
 * counts.
 */
#include "exam/review_rules.h"

#include <algorithm>
#include <cmath>

#include "bank/question_bank.h"
#include "exam/number_text.h"

namespace exam {
namespace {
constexpr double kFirstValidDate = -657434;  // 1 January 100
constexpr double kLastValidDate = 2958465;   // 31 December 9999
}  // namespace

std::string answerLetters(std::int32_t answer) {
  const std::string digits = decimalText(answer);
  std::string letters;
  for (char digit = '1'; digit <= '4'; ++digit) {
    if (digits.find(digit) != std::string::npos) letters += static_cast<char>('A' + (digit - '1'));
  }
  return letters;
}

std::string correctAnswerText(std::int32_t type, std::int32_t answer) {
  // Any judgement answer other than 1, 0 included, shows 错.
  if (type == bank::Judgement) return answer == 1 ? "对" : "错";
  return answerLetters(answer);
}

double linearDateTime(double dayCount) {
  const double d = std::isnan(dayCount) ? 0 : std::clamp(dayCount, kFirstValidDate, kLastValidDate);
  if (d >= 0) return d;
  // For example -1.25 gives -0.75 and -1.75 gives -0.25, so the later hour of day -1 compares
  // greater.
  return 2 * std::trunc(d) - d;
}

bool explainLinkOffered(std::int32_t explainId, double explainDate, double now) {
  return explainId != 0 && linearDateTime(explainDate) < linearDateTime(now);
}

}  // namespace exam
