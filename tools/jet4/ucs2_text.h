#pragma once
// Jet 4 stores text as UCS-2LE. libmdb decodes strictly as UCS-2, so only characters of the
// Basic Multilingual Plane survive, and a U+0000 would cut a value short.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jet4 {

struct Ucs2Result {
  std::size_t characters = 0;
  std::string problem;  // empty when the text can be stored
};

// Appends the UCS-2LE form of `utf8` to `out` (partially when there is a problem).
Ucs2Result appendUcs2(std::string_view utf8, std::vector<std::uint8_t>& out);

}  // namespace jet4
