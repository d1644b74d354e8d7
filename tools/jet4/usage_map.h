#pragma once
// Usage maps tell readers which pages hold a table's rows.

#include <cstdint>
#include <vector>

#include "tools/jet4/page_image.h"

namespace jet4 {

// The map row naming `pages` (ascending). An inline bitmap covers 512 pages; tables spread
// wider get a map that refers to usage-bitmap pages, which are appended to `image`.
std::vector<std::uint8_t> ownedPagesMap(PageImage& image, const std::vector<std::uint32_t>& pages);

// An inline map naming no page; readers need the free-space map to exist, not to say anything.
std::vector<std::uint8_t> emptyMap();

}  // namespace jet4
