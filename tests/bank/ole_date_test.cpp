/*
 * Checks the conversions between broken-down local times and OLE dates, where the whole part
 * counts days from day 0 and the fraction is the time of day. Each case is converted both ways,
 * and the tests also cover derived weekday and day-of-year fields, adding second spans across
 * midnight and across day 0, and clamping of extreme or non-finite input. Text parsing is checked
 * against the forms it must accept and a list of forms it must refuse.
 */
#include "bank/ole_date.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <utility>
#include <vector>

namespace bank {
namespace {

// Fills a std::tm the way a caller writes a date, with years from 1900 and months from 0, and
// leaves every other field zero.
std::tm makeTm(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

struct DateCase {
  std::tm local;
  double ole;
};

// Day 0 is 30 December 1899, so 1 January 1900 is day 2, and 2000-01-01 12:00 is day 36526 plus
// 0.5 for twelve hours.
TEST(OleDate, KnownDates) {
  const std::vector<DateCase> cases = {
      {makeTm(1899, 12, 30), 0.0},
      {makeTm(1899, 12, 31), 1.0},
      {makeTm(1900, 1, 1), 2.0},
      {makeTm(1900, 3, 1), 61.0},  // no 29 February 1900 in OLE dates
      {makeTm(2000, 1, 1, 12), 36526.5},
      {makeTm(2024, 2, 29, 6), 45351.25},
      {makeTm(1899, 12, 29, 6), -1.25},  // the fraction counts forward also before day 0
      {makeTm(1899, 12, 28, 18), -2.75},
  };
  // The round trip compares only year, month, day and hour, because the cases carry no minutes or
  // seconds.
  for (const DateCase& c : cases) {
    EXPECT_DOUBLE_EQ(oleDateFromLocalTime(c.local), c.ole) << c.ole;
    const std::tm back = localTimeFromOleDate(c.ole);
    EXPECT_EQ(back.tm_year, c.local.tm_year) << c.ole;
    EXPECT_EQ(back.tm_mon, c.local.tm_mon) << c.ole;
    EXPECT_EQ(back.tm_mday, c.local.tm_mday) << c.ole;
    EXPECT_EQ(back.tm_hour, c.local.tm_hour) << c.ole;
  }
}

TEST(OleDate, WeekdayAndDayOfYear) {
  // 11 December 2026 falls in a common year, so 334 days before December plus 11 gives day 345,
  // which is 344 counted from 0.
  const std::tm t = localTimeFromOleDate(oleDateFromLocalTime(makeTm(2026, 12, 11, 17, 40, 5)));
  EXPECT_EQ(t.tm_wday, 5);  // a Friday
  EXPECT_EQ(t.tm_yday, 344);
  EXPECT_EQ(t.tm_min, 40);
  EXPECT_EQ(t.tm_sec, 5);
  // Day 0, 30 December 1899, is a Saturday, which tm_wday numbers 6.
  EXPECT_EQ(localTimeFromOleDate(0).tm_wday, 6);
}

TEST(OleDate, AddingSecondsCrossesDaysAndDayZero) {
  // 45 minutes is 45/1440 of a day.
  EXPECT_DOUBLE_EQ(addSeconds(36526.5, 45 * 60), 36526.5 + 45.0 / 1440);
  EXPECT_DOUBLE_EQ(addSeconds(36526.99, 0), 36526.99);
  // The time 06:00 minus 12 hours is 18:00 on day -1. That is written -1.75: the whole part is the
  // day and the fraction, 0.75, is still counted forward from that day's midnight.
  EXPECT_DOUBLE_EQ(addSeconds(0.25, -12 * 3600), -1.75);  // 30 Dec 06:00 back to 29 Dec 18:00
  EXPECT_DOUBLE_EQ(addSeconds(-1.75, 12 * 3600), 0.25);
  EXPECT_DOUBLE_EQ(addSeconds(-1.5, 24 * 3600), 0.5);
  // Thirty minutes must come back as exactly 1800 whole seconds, without rounding drift.
  EXPECT_EQ(oleDateToSeconds(addSeconds(45351.25, 30 * 60)) - oleDateToSeconds(45351.25), 1800);
}

// A time span or a date read from a damaged record, however large, gives a far date, not an
// overflow (the sanitizer build checks that).
TEST(OleDate, AnyValueGivesAFarDateInsteadOfAnOverflow) {
  const std::int64_t most = std::numeric_limits<std::int64_t>::max();
  // The two int64 extremes, as spans of seconds, must land far after or not after the start date
  // without any signed overflow.
  for (const std::int64_t span : {most, -most - 1}) {
    const double far = addSeconds(45351.25, span);
    EXPECT_EQ(span > 0, far > 45351.25 + 1e6) << span;
  }
  // Huge, infinite and NaN dates must all clamp to second counts well inside the int64 range, so
  // later arithmetic on them cannot overflow either.
  for (const double date : {1e300, -1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    const std::int64_t seconds = oleDateToSeconds(date);
    EXPECT_LT(seconds, most / 2) << date;
    EXPECT_GT(seconds, -most / 2) << date;
  }
}

TEST(OleDate, FromTheTextsJetConverts) {
  const std::vector<std::pair<const char*, double>> dates = {
      {"2020-01-02", 43832},
      {"2020/1/2", 43832},
      {" \t2020-01-02 12:00 ", 43832.5},
      {"2020-01-02   18:00:00", 43832.75},
      {"2020/01/02 6:0", 43832.25},
      {"1899-12-29 06:00:00", -1.25},
      {"0100-01-01", -657434},
      {"100-1-1", -657434},
      {"9999-12-31 23:59:59", 2958465 + 86399.0 / 86400},
      {"2000-02-29", 36585},
      {"1900-03-01", 61},
  };
  // Accepted: "-" or "/" used throughout, one- to four-digit years from 100, surrounding blanks,
  // several blanks before the time, and a time given as hour:minute with optional seconds.
  // 1900-03-01 is day 61 because no 29 February 1900 is counted.
  for (const auto& [text, date] : dates) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(oleDateFromText(text).has_value());
    EXPECT_DOUBLE_EQ(*oleDateFromText(text), date);
  }
  // Refused: mixed or other separators, impossible days and months, years below 100 or over four
  // digits, a three-digit month, a field at its limit (24, 60), a hour given without minutes, a
  // trailing colon, trailing text, a leading minus, a T separator, a bare number and words.
  for (const char* text : {"", "  ", "2020-01/02", "2020/01-02", "2020.01.02", "2020-02-30", "1900-02-29",
                           "2020-13-01", "2020-00-01", "2020-01-00", "0099-12-31", "12020-01-01", "2020-001-01",
                           "2020-01-02 24:00", "2020-01-02 12:60", "2020-01-02 12:00:60", "2020-01-02 12",
                           "2020-01-02 12:", "2020-01-02 12:00:", "2020-01-02x", "2020-01-02 x", "-2020-01-02",
                           "2020-01-02T12:00", "43832.25", "tomorrow"}) {
    EXPECT_FALSE(oleDateFromText(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace bank
