#pragma once
#include <string_view>

namespace bank {

// Jet matches table and field names without regard to letter case. Only ASCII letters are
// folded: every name the system uses is ASCII.
bool jetNamesEqual(std::string_view a, std::string_view b);

}  // namespace bank
