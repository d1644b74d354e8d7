#include "exam/countdown_text.h"

#include "bank/ole_date.h"

namespace exam {

std::int64_t secondsLeft(double endTime, double now) {
  return bank::oleDateToSeconds(endTime) - bank::oleDateToSeconds(now);
}

std::string countdownText(std::int64_t seconds) {
  return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

}  // namespace exam
