#pragma once
// Lays one table out in the file: definition, usage maps, data pages and long values.

#include <cstddef>
#include <cstdint>

#include "tools/jet4/jet4_writer.h"
#include "tools/jet4/page_image.h"

namespace jet4 {

struct TablePlacement {
  std::size_t index = kNoIndex;  // position among the caller's tables, for errors
  bool system = false;
  std::uint32_t definitionPage = 0;  // 0: append one
};

// Returns the page number of the table's definition.
std::uint32_t writeTable(PageImage& image, const Table& table, const TablePlacement& placement);

}  // namespace jet4
