#pragma once
// The remaining exam time as the label 标签时间 shows it.

#include <cstdint>
#include <string>

namespace exam {

// Whole seconds from now until endTime, both OLE day counts that hold whole seconds: positive
// while time is left, negative once it has run out. Each moment is rounded to its second before
// the subtraction, so a day difference that lands a hair off a whole second can neither lose nor
// gain one on either side of zero.
std::int64_t secondsLeft(double endTime, double now);

// Minutes, ":" and the remaining seconds, both truncated toward zero so that they carry the sign
// of the count, neither padded: 605 gives "10:5", -61 gives "-1:-1", -59 gives "0:-59".
std::string countdownText(std::int64_t seconds);

// Minutes and seconds, two digits each ("05:07"), as the records show a time left or used; a
// count below zero shows as 00:00.
std::string paddedMinutesSeconds(std::int64_t seconds);

}  // namespace exam
