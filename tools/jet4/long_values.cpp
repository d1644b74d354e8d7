#include "tools/jet4/long_values.h"

#include <algorithm>
#include <vector>

namespace jet4 {
namespace {

// Jackcess' limit for one LVAL row; a chain row spends 4 of it on the next pointer.
constexpr std::size_t kMaxLongValueRow = 4076;
constexpr std::size_t kChainPiece = kMaxLongValueRow - 4;
constexpr std::uint8_t kSingleRow = 0x40;
constexpr std::uint8_t kChain = 0x00;

}  // namespace

LongValueRef LongValueStore::store(std::span<const std::uint8_t> value) {
  if (value.size() <= kMaxLongValueRow) return {kSingleRow, storeRow(value)};
  // Written back to front, so every piece already knows where its successor went.
  const std::size_t pieces = (value.size() + kChainPiece - 1) / kChainPiece;
  std::uint32_t next = 0;
  std::vector<std::uint8_t> row;
  for (std::size_t i = pieces; i-- > 0;) {
    const auto piece = value.subspan(i * kChainPiece, std::min(kChainPiece, value.size() - i * kChainPiece));
    row.assign(4, 0);
    put32(row.data(), next);
    row.insert(row.end(), piece.begin(), piece.end());
    next = storeRow(row);
  }
  return {kChain, next};
}

std::uint32_t LongValueStore::storeRow(std::span<const std::uint8_t> row) {
  if (page_ == 0 || !rowFits(image_.page(page_), row.size())) {
    page_ = image_.addPage();
    startDataPage(image_.page(page_), kLongValueOwner);
  }
  return addRow(image_.page(page_), page_, row);
}

}  // namespace jet4
