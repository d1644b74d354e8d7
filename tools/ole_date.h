#pragma once
// Date-times of a bank's CSV sources, as the day counts Jet stores.

#include <optional>
#include <string_view>

namespace tools {

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" with years 100 to 9999; empty for anything else,
// including days and times that do not exist.
std::optional<double> parseOleDate(std::string_view text);

}  // namespace tools
