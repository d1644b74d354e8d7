#pragma once
// Date-times as Jet stores them: days since 1899-12-30, the fraction being the time of day,
// counted forward from the start of the day also before 1899-12-30.

#include <optional>
#include <string_view>

namespace tools {

struct CivilTime {
  int year, month, day, hour = 0, minute = 0, second = 0;
};

// Empty for a day or time that does not exist.
std::optional<double> oleDate(const CivilTime& t);

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS", years 100 to 9999.
std::optional<double> parseOleDate(std::string_view text);

// The local wall-clock time, in whole seconds.
double oleNow();

}  // namespace tools
