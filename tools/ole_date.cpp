#include "tools/ole_date.h"

#include <charconv>
#include <ctime>

#include "bank/ole_date.h"

namespace tools {
namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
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

bool exists(int year, int month, int day, int hour, int minute, int second) {
  return year >= 100 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) &&
         hour <= 23 && minute <= 59 && second <= 59;
}

}  // namespace

std::optional<double> parseOleDate(std::string_view s) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  const bool dateOk = (s.size() == 10 || s.size() == 19) && digits(s, 0, 4, year) && s[4] == '-' &&
                      digits(s, 5, 2, month) && s[7] == '-' && digits(s, 8, 2, day);
  if (!dateOk) return std::nullopt;
  if (s.size() == 19 && !(s[10] == ' ' && digits(s, 11, 2, hour) && s[13] == ':' && digits(s, 14, 2, minute) &&
                          s[16] == ':' && digits(s, 17, 2, second))) {
    return std::nullopt;
  }
  if (!exists(year, month, day, hour, minute, second)) return std::nullopt;
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return bank::oleDateFromLocalTime(t);
}
}  // namespace tools
