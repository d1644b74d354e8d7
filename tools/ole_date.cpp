#include "tools/ole_date.h"

#include <charconv>
#include <ctime>

namespace tools {
namespace {

constexpr int kSecondsPerDay = 86400;

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 in the proleptic Gregorian calendar (shifting the year to start in
// March puts the leap day last).
long daysFromEpoch(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yearOfEra = y - era * 400;
  const long dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// Reads exactly `width` digits at `pos`.
bool digits(std::string_view s, std::size_t pos, std::size_t width, int& out) {
  if (pos + width > s.size()) return false;
  for (std::size_t i = pos; i < pos + width; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  std::from_chars(s.data() + pos, s.data() + pos + width, out);
  return true;
}

}  // namespace

std::optional<double> oleDate(const CivilTime& t) {
  if (t.year < 100 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > daysInMonth(t.year, t.month) || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
      t.minute > 59 || t.second < 0 || t.second > 59) {
    return std::nullopt;
  }
  const long day = daysFromEpoch(t.year, t.month, t.day) - daysFromEpoch(1899, 12, 30);
  const double fraction = (t.hour * 3600 + t.minute * 60 + t.second) / double{kSecondsPerDay};
  return day >= 0 ? day + fraction : day - fraction;
}

std::optional<double> parseOleDate(std::string_view s) {
  CivilTime t{};
  const bool dateOk = (s.size() == 10 || s.size() == 19) && digits(s, 0, 4, t.year) && s[4] == '-' &&
                      digits(s, 5, 2, t.month) && s[7] == '-' && digits(s, 8, 2, t.day);
  if (!dateOk) return std::nullopt;
  if (s.size() == 19 && !(s[10] == ' ' && digits(s, 11, 2, t.hour) && s[13] == ':' &&
                          digits(s, 14, 2, t.minute) && s[16] == ':' && digits(s, 17, 2, t.second))) {
    return std::nullopt;
  }
  return oleDate(t);
}

double oleNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return oleDate({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec < 60 ? local.tm_sec : 59})
      .value_or(0.0);
}

}  // namespace tools
