#pragma once
// ASCII letter case, for the names and paths that are compared without regard to it. Only the
// letters A to Z fold: the bytes of GBK and UTF-8 text never change.

#include <algorithm>
#include <string>
#include <string_view>

namespace bank {

constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string asciiLower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](char c) { return asciiLower(c); });
  return lower;
}

inline bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

}  // namespace bank
