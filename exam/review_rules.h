#pragma once
// What the review panel shows for one question, as plain values.

#include <cstdint>
#include <string>

namespace exam {

// The letters A to D, always in that order, of the digits 1 to 4 found anywhere in the decimal
// text of a choice question's answer code: 124 and 421 both give "ABD"; 0 gives "".
std::string answerLetters(std::int32_t answer);

// The correct answer as the review shows it: "对" or "错" for a judgement (type 0), the letters
// for a choice.
std::string correctAnswerText(std::int32_t type, std::int32_t answer);

// A date-time day count clamped to the valid dates (1 January 100 .. 31 December 9999) and, when
// negative, made linear (2t - d with t the day truncated), so that later moments compare
// greater: the time of day of a negative day count runs forward from the start of its day.
double linearDateTime(double dayCount);

// The explanation link is offered when the question names a page and explainDate lies strictly
// before now, both compared linearised.
bool explainLinkOffered(std::int32_t explainId, double explainDate, double now);

}  // namespace exam
