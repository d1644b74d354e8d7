/*
 * Converts OLE dates to whole seconds on a linear scale from 30 December 1899 and back, and
 * through those seconds to and from broken-down time and date text. Days and seconds are split
 * with floor division, so times before day 0 keep a forward time of day. The civil-calendar pair
 * maps a day count to year, month and day and back. Inputs are clamped to a range of days so that
 * no sum of seconds overflows.
 */
#include "bank/ole_date.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace bank {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's civil calendar method).
constexpr std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  // Years are counted from March so that the leap day falls last in a year; January and February
  // belong to the year before.
  year -= month <= 2 ? 1 : 0;
  // Eras of 400 years repeat exactly in 146097 days; subtracting 399 makes the division floor for
  // negative years.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  // The day of the March-based year: for 1 April, (153*1+2)/5 + 0 = 31, the days of March.
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

struct CivilDate {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// The inverse of daysFromCivil: it adds back the same offset, then takes off eras, years and
// months the same way.
CivilDate civilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned mp = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
  // mp counts months from March, so mp 10 and 11 are January and February, and the year gets the 1
  // that daysFromCivil took away.
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// The day of the OLE epoch counted from 1970-01-01, so an OLE day number is a civil day number
// minus this.
constexpr std::int64_t kOleEpochDays = daysFromCivil(1899, 12, 30);
// Far beyond any date a bank or a clock gives (some 270,000 years either way), and far within
// what seconds in 64 bits can add: a count of days beyond it (or no number) is held at the
// nearer end, so that no sum of seconds overflows.
constexpr double kMostDays = 1e8;
constexpr std::int64_t kMostSeconds = static_cast<std::int64_t>(kMostDays) * kSecondsPerDay;

// Rounds the quotient toward minus infinity: floorDiv(-1, 86400) is -1, where / gives 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

// Reads 1 to maxDigits decimal digits at `at` and moves past them.
std::optional<int> digitsAt(std::string_view text, std::size_t& at, std::size_t maxDigits) {
  int value = 0;
  std::size_t used = 0;
  while (at < text.size() && used < maxDigits && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + (text[at++] - '0');
    ++used;
  }
  return used == 0 ? std::nullopt : std::optional<int>(value);
}

bool takes(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

// The whole day and the forward fraction are recombined on a linear scale: -1.25 has day -1 and
// time 0.25, giving -0.75 days, -64800 seconds, 29 December 06:00.
std::int64_t oleDateToSeconds(double oleDate) {
  // A NaN reads as day 0.
  oleDate = std::isnan(oleDate) ? 0 : std::clamp(oleDate, -kMostDays, kMostDays);
  const double day = std::trunc(oleDate);
  const double timeOfDay = std::fabs(oleDate - day);
  return std::llround((day + timeOfDay) * kSecondsPerDay);
}

double oleDateFromSeconds(std::int64_t seconds) {
  // For -64800 seconds the day is -1 and the time 21600/86400 = 0.25, which gives back -1.25.
  const std::int64_t day = floorDiv(seconds, kSecondsPerDay);
  const double timeOfDay = static_cast<double>(seconds - day * kSecondsPerDay) / kSecondsPerDay;
  return day >= 0 ? static_cast<double>(day) + timeOfDay : static_cast<double>(day) - timeOfDay;
}

double addSeconds(double oleDate, std::int64_t seconds) {
  // The span is held to twice the largest clamped date, so the int64 sum cannot overflow.
  return oleDateFromSeconds(oleDateToSeconds(oleDate) + std::clamp(seconds, -2 * kMostSeconds, 2 * kMostSeconds));
}

double oleDateFromLocalTime(const std::tm& local) {
  const std::int64_t days = daysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                          static_cast<unsigned>(local.tm_mday)) - kOleEpochDays;
  // tm fields are taken as they stand: tm_year counts from 1900 and tm_mon from 0.
  const std::int64_t timeOfDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return oleDateFromSeconds(days * kSecondsPerDay + timeOfDay);
}

std::tm localTimeFromOleDate(double oleDate) {
  const std::int64_t seconds = oleDateToSeconds(oleDate);
  // Floor division keeps the time of day in 0 to 86399 for dates before day 0 as well.
  const std::int64_t day = floorDiv(seconds, kSecondsPerDay);
  const std::int64_t timeOfDay = seconds - day * kSecondsPerDay;
  const CivilDate date = civilFromDays(day + kOleEpochDays);
  std::tm result{};
  result.tm_year = static_cast<int>(date.year - 1900);
  result.tm_mon = static_cast<int>(date.month) - 1;
  result.tm_mday = static_cast<int>(date.day);
  result.tm_hour = static_cast<int>(timeOfDay / 3600);
  result.tm_min = static_cast<int>(timeOfDay / 60 % 60);
  result.tm_sec = static_cast<int>(timeOfDay % 60);
  // 30 December 1899 was a Saturday.
  result.tm_wday = static_cast<int>(floorMod(day + 6, 7));
  // The count of days since 1 January of the same year.
  result.tm_yday = static_cast<int>(day + kOleEpochDays - daysFromCivil(date.year, 1, 1));
  result.tm_isdst = -1;
  return result;
}

std::optional<double> oleDateFromText(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  // Blanks are trimmed at both ends; an empty or all-blank text gives nothing.
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);

  std::size_t at = 0;
  const auto year = digitsAt(text, at, 4);
  // The byte after the year picks the separator that must also follow the month, so 2020-01/02 is
  // refused.
  const char separator = at < text.size() ? text[at] : '\0';
  if (!year || (separator != '-' && separator != '/')) return std::nullopt;
  ++at;
  const auto month = digitsAt(text, at, 2);
  if (!month || !takes(text, at, separator)) return std::nullopt;
  const auto day = digitsAt(text, at, 2);
  if (!day) return std::nullopt;
  std::optional<int> hour = 0, minute = 0, second = 0;
  if (at < text.size()) {
    // A time must be set off from the date by at least one blank.
    if (kBlanks.find(text[at]) == std::string_view::npos) return std::nullopt;
    at = text.find_first_not_of(kBlanks, at);
    hour = digitsAt(text, at, 2);
    if (!hour || !takes(text, at, ':') || !(minute = digitsAt(text, at, 2))) return std::nullopt;
    // Seconds are optional, but a ':' after the minutes must be followed by digits.
    if (takes(text, at, ':') && !(second = digitsAt(text, at, 2))) return std::nullopt;
    if (at != text.size()) return std::nullopt;
  }
  // The four-digit limit keeps the year at 9999 or below, and this test refuses years below 100.
  if (*year < 100 || *month < 1 || *month > 12 || *day < 1 || *hour > 23 || *minute > 59 || *second > 59)
    return std::nullopt;
  const std::int64_t days = daysFromCivil(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day));
  // A round trip through days catches a day past its month's end: 2021-02-30 comes back as 2 March
  // and is refused.
  const CivilDate check = civilFromDays(days);
  if (check.month != static_cast<unsigned>(*month) || check.day != static_cast<unsigned>(*day)) return std::nullopt;
  return oleDateFromSeconds((days - kOleEpochDays) * kSecondsPerDay + *hour * 3600 + *minute * 60 + *second);
}

}  // namespace bank
