/*
 * Converts OLE day counts to whole seconds and formats a second count, either as the countdown
 * label or as zero-padded minutes and seconds.
 */
#include "exam/countdown_text.h"

#include <algorithm>
#include <cstdio>

#include "bank/ole_date.h"

namespace exam {

std::int64_t secondsLeft(double endTime, double now) {
  return bank::oleDateToSeconds(endTime) - bank::oleDateToSeconds(now);
}

std::string countdownText(std::int64_t seconds) {
  return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

std::string paddedMinutesSeconds(std::int64_t seconds) {
  const long long whole = std::max<std::int64_t>(seconds, 0);
  char text[32];
  // Minutes past 99 just widen the field: 6,000 seconds gives "100:00".
  std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
  return text;
}

}  // namespace exam
