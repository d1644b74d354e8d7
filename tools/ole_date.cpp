#include "tools/ole_date.h"

#include "bank/ole_date.h"

namespace tools {

// The sources take one spelling only, so that a slip of the keeper's is not read as some other
// date; what it means is the bank's reading of dates.
std::optional<double> parseOleDate(std::string_view s) {
  constexpr std::string_view kShape = "0000-00-00 00:00:00";
  if (s.size() != 10 && s.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool fits = kShape[i] == '0' ? s[i] >= '0' && s[i] <= '9' : s[i] == kShape[i];
    if (!fits) return std::nullopt;
  }
  return bank::oleDateFromText(s);
}

}  // namespace tools
