// The remaining time as text: exact whole seconds on both sides of zero, minutes and seconds
// truncated toward zero.

#include "exam/countdown_text.h"

#include <gtest/gtest.h>

#include "bank/ole_date.h"

namespace {

struct Shown {
  std::int64_t seconds;
  const char* text;
};

constexpr Shown kTable[] = {
    {2700, "45:0"}, {2699, "44:59"}, {605, "10:5"},  {59, "0:59"},    {1, "0:1"},
    {0, "0:0"},     {-1, "0:-1"},    {-59, "0:-59"}, {-60, "-1:0"},   {-61, "-1:-1"},
    {-119, "-1:-59"}, {-120, "-2:0"}, {-3600, "-60:0"}, {-3661, "-61:-1"},
};

TEST(CountdownText, MinutesAndSecondsTruncatedTowardZeroWithoutPadding) {
  for (const Shown& s : kTable) EXPECT_EQ(exam::countdownText(s.seconds), s.text) << s.seconds;
}

TEST(PaddedMinutesSeconds, TwoDigitsEachAndNothingBelowZero) {
  constexpr Shown table[] = {{2700, "45:00"}, {1865, "31:05"}, {605, "10:05"}, {59, "00:59"},
                             {0, "00:00"},    {-1, "00:00"},    {-3661, "00:00"}, {6000, "100:00"}};
  for (const Shown& s : table) EXPECT_EQ(exam::paddedMinutesSeconds(s.seconds), s.text) << s.seconds;
}

// Day counts are doubles: end - now rarely lands on a whole number of seconds. Every second
// from two minutes before to two minutes after the end must come out exact, from clock times
// spread over a day and over the years, whatever way the end time was made.
TEST(SecondsLeft, ExactWholeSecondsAroundZeroAndMinusSixty) {
  const double days[] = {1.0, 36526.0, 45999.999988425926, 46000.5, 46000.123456790125,
                         47483.99998842592, 2958465.0};
  for (const double day : days) {
    for (std::int64_t offset = 0; offset < 3 * 86400; offset += 7919) {
      const double now = bank::addSeconds(day, offset);
      for (std::int64_t s = -125; s <= 125; ++s) {
        const double end = bank::addSeconds(now, s);
        ASSERT_EQ(exam::secondsLeft(end, now), s) << "day " << day << " offset " << offset;
        const double endBySum = now + static_cast<double>(s) / 86400.0;
        ASSERT_EQ(exam::secondsLeft(endBySum, now), s) << "day " << day << " offset " << offset;
      }
    }
  }
}

TEST(SecondsLeft, ReadsTheTableFromEndAndClockTimes) {
  const double now = 46000.5 + 37.0 / 86400;
  for (const Shown& s : kTable) {
    EXPECT_EQ(exam::countdownText(exam::secondsLeft(bank::addSeconds(now, s.seconds), now)), s.text);
  }
}

}  // namespace
