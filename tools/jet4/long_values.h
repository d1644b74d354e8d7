#pragma once
// Memo values too long for their row live on LVAL pages, as one row or as a chain of rows.

#include <cstdint>
#include <span>

#include "tools/jet4/page_image.h"

namespace jet4 {

struct LongValueRef {
  std::uint8_t flag;      // 0x40: one LVAL row; 0x00: a chain of rows
  std::uint32_t pointer;  // page-row pointer of the (first) row
};

class LongValueStore {
 public:
  explicit LongValueStore(PageImage& image) : image_(image) {}
  LongValueRef store(std::span<const std::uint8_t> value);

 private:
  std::uint32_t storeRow(std::span<const std::uint8_t> row);

  PageImage& image_;
  std::uint32_t page_ = 0;  // LVAL page being filled; 0 before the first
};

}  // namespace jet4
