/*
 * Maps a question's type to the controls it shows and converts between ticks and answer codes,
 * whose decimal digits 1 to 4 name the chosen options. Radio types store one digit; box types
 * store several, built by boxesAnswer and read back through hasOption in ticksFor.
 */
#include "exam/question_rules.h"

#include "exam/number_text.h"

namespace exam {

OptionControls controlsOf(const bank::Question& q, bool answering) {
  OptionControls c;
  switch (q.type) {
    case bank::Judgement:
      c.radios = {true, true, false, false};
      c.radioCaptions[0] = q.items[0];
      c.radioCaptions[1] = q.items[1];
      c.judgement = answering;
      break;
    case bank::SingleChoice:
      c.radios = {true, true, true, true};
      for (std::size_t i = 0; i < 4; ++i) c.radioCaptions[i] = q.items[i];
      c.letters = answering;
      break;
    // Multiple choice and any type not matched above take boxes, the same split answeredWithBoxes
    // makes.
    default:
      c.boxes = {true, true, true, true};
      for (std::size_t i = 0; i < 4; ++i) c.boxCaptions[i] = q.items[i];
      c.letters = answering;
      break;
  }
  return c;
}

bool answeredWithBoxes(std::int32_t type) { return type != bank::Judgement && type != bank::SingleChoice; }

bool hasOption(AnswerCode code, std::int32_t k) {
  return decimalText(code).find(static_cast<char>('0' + k)) != std::string::npos;
}

AnswerCode boxesAnswer(const std::array<bool, 4>& boxes) {
  AnswerCode code = 0;
  for (std::int32_t k = 1; k <= 4; ++k) {
    // Ticking boxes 1, 3 and 4 builds 1, then 13, then 134.
    if (boxes[static_cast<std::size_t>(k - 1)]) code = code * 10 + k;
  }
  return code;
}

OptionTicks ticksFor(std::int32_t type, AnswerCode code) {
  OptionTicks ticks;
  for (std::int32_t k = 1; k <= 4; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    if (!answeredWithBoxes(type)) {
      // Exact match only: code 3 ticks radio 3, while 0 or a multi-digit code ticks none.
      ticks.radios[i] = code == k;
    } else {
      ticks.boxes[i] = hasOption(code, k);
    }
  }
  return ticks;
}

bool isRight(const bank::Question& question, AnswerCode answer) { return answer != 0 && answer == question.answer; }

}  // namespace exam
