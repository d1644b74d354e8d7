#pragma once
// What a question's type shows and how its answers are coded and judged, in one place for the
// exam Session and for practice.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "bank/paper.h"

namespace exam {

using bank::AnswerCode;

// The option controls and answer buttons a question's type uses. Captions are given for the
// controls the type uses; the others keep whatever they showed before.
struct OptionControls {
  std::array<bool, 4> radios{};
  std::array<bool, 4> boxes{};
  bool letters = false;
  bool judgement = false;
  std::array<std::optional<std::string>, 4> radioCaptions;
  std::array<std::optional<std::string>, 4> boxCaptions;
};

// Which option controls show a tick; index k - 1 is option k.
struct OptionTicks {
  std::array<bool, 4> radios{};
  std::array<bool, 4> boxes{};
  bool operator==(const OptionTicks&) const = default;
};

// A judgement shows two radios and 正确/错误, a single choice four radios and the letters; any
// other type shows four boxes and the letters. While not answering, no answer buttons show.
OptionControls controlsOf(const bank::Question& question, bool answering);

// Whether a question of the type is answered with boxes (a multiple choice, or a type the bank
// does not know) rather than radios.
bool answeredWithBoxes(std::int32_t type);

// Whether the decimal text of the answer code holds the digit k (1 to 4).
bool hasOption(AnswerCode code, std::int32_t k);

// The multiple-choice answer of the ticked boxes: their digits in ascending order, whichever box
// was ticked first; 0 when none is ticked.
AnswerCode boxesAnswer(const std::array<bool, 4>& boxes);

// The ticks that show a stored answer of a question of the type: radio `code` for a judgement or
// single choice, the box of each digit otherwise.
OptionTicks ticksFor(std::int32_t type, AnswerCode code);

// An answer of 0 (none) is never right, whatever the bank stores as the key.
bool isRight(const bank::Question& question, AnswerCode answer);

}  // namespace exam
