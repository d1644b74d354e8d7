/*
 * Name equality is ASCII case-insensitive equality.
 */
#include "bank/jet_name.h"

#include "bank/ascii.h"

namespace bank {

bool jetNamesEqual(std::string_view a, std::string_view b) { return equalIgnoringAsciiCase(a, b); }

}  // namespace bank
