#pragma once
// Numbers in texts (tags, captions, the jump box) are read the way the candidate would type
// them, full-width digits included.

#include <cstdint>
#include <string>
#include <string_view>

namespace exam {

// Replaces the full-width forms of ASCII (U+FF01..U+FF5E) and the ideographic space (U+3000)
// by their ASCII counterparts; every other character, and any malformed UTF-8, is kept.
std::string toAsciiForms(std::string_view text);

// The decimal floating-point number at the beginning of the text after toAsciiForms: leading
// blanks, an optional sign, digits with an optional point, an optional exponent. Reading stops
// at the first character that does not fit; a text that does not begin with a number gives 0.
double readNumber(std::string_view text);

// Truncates toward zero; values beyond the 32-bit range saturate at its ends.
std::int32_t truncateToInt32(double value);

// readNumber, then truncateToInt32.
std::int32_t readInteger(std::string_view text);

// Plain decimal: a leading minus sign when negative, no leading zeros or blanks.
std::string decimalText(std::int32_t value);

}  // namespace exam
