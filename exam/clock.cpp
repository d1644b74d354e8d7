/*
 * Turns the current local time, to the second, into an OLE day count.
 */
#include "exam/clock.h"

#include <ctime>

#include "bank/ole_date.h"

namespace exam {

double SystemClock::now() const {
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  return bank::oleDateFromLocalTime(local);
}

}  // namespace exam
