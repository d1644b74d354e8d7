#pragma once
// OLE automation dates: a double day count where day 0 is 30 December 1899 and the fraction is
// the time of day. For days before day 0 the fraction still counts forward from the start of
// the day (-1.25 is 29 December 1899, 06:00), so the value is not a linear time scale; these
// helpers go through whole seconds on a linear scale instead of adding to the double.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string_view>

namespace bank {

// Local broken-down time (tm_year, tm_mon, tm_mday, tm_hour, tm_min, tm_sec as in <ctime>;
// the other fields are ignored) to an OLE date.
double oleDateFromLocalTime(const std::tm& local);

// OLE date to broken-down time, rounded to the nearest second; tm_wday and tm_yday are filled,
// tm_isdst is -1.
std::tm localTimeFromOleDate(double oleDate);

// Seconds since 30 December 1899 00:00 on a linear scale, rounded to the nearest second; a date
// some 270,000 years away or more counts as that far, so that sums of seconds never overflow.
std::int64_t oleDateToSeconds(double oleDate);
double oleDateFromSeconds(std::int64_t seconds);

// The date-time plus a time span of whole seconds (negative to go back).
double addSeconds(double oleDate, std::int64_t seconds);

// A date-time in text, in the forms Jet converts: year, month and day joined by '-' or by '/'
// ("2020-01-02", "2020/1/2"), then maybe blanks and hours and minutes with or without seconds
// ("08:30", "08:30:15"), with blanks around it all. Years 100 to 9999. Nothing for any other
// text, nor for a day or time that does not exist.
std::optional<double> oleDateFromText(std::string_view text);

}  // namespace bank
