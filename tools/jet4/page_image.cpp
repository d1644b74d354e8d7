/*
 * Implements the page buffer and the row layout of data pages. A page holds a row count at offset
 * 12 and a table of 2-byte row offsets growing upward from offset 14. Rows are packed from the
 * page end downward, and the free-space count at offset 2 is kept current.
 */
#include "tools/jet4/page_image.h"

#include <bit>
#include <cstring>

#include "tools/jet4/jet4_writer.h"

namespace jet4 {
namespace {

constexpr std::size_t kRowCountOffset = 12;
constexpr std::size_t kRowTableOffset = 14;
// Jackcess' limit, which Access and both readers respect.
constexpr unsigned kMaxRowsPerPage = 255;

unsigned rowCount(const std::uint8_t* page) { return page[kRowCountOffset] | page[kRowCountOffset + 1] << 8; }

// Each row goes below the previous one, so the last entry holds the lowest start; on an empty page
// this is 4096.
std::size_t lowestRowStart(const std::uint8_t* page) {
  const unsigned n = rowCount(page);
  if (n == 0) return kPageSize;
  const std::uint8_t* entry = page + kRowTableOffset + 2 * (n - 1);
  return entry[0] | entry[1] << 8;
}

std::size_t freeSpace(const std::uint8_t* page) {
  return lowestRowStart(page) - (kRowTableOffset + 2 * rowCount(page));
}

}  // namespace

void putDouble(std::uint8_t* p, double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  put32(p, static_cast<std::uint32_t>(bits));
  put32(p + 4, static_cast<std::uint32_t>(bits >> 32));
}

std::uint32_t PageImage::addPage() {
  if (pageCount() >= kMaxPages) throw WriteError("", "the database would exceed 2 GiB, the Jet 4 limit");
  bytes_.resize(bytes_.size() + kPageSize, 0);
  return pageCount() - 1;
}

void startDataPage(std::uint8_t* page, std::uint32_t owner) {
  page[0] = kDataPage;
  page[1] = 0x01;
  put16(page + 2, kPageSize - kRowTableOffset);
  put32(page + 4, owner);
}

// size + 2 counts the row's new offset entry. The row cap keeps the row number within pageRow's 8
// bits.
bool rowFits(const std::uint8_t* page, std::size_t size) {
  return rowCount(page) < kMaxRowsPerPage && freeSpace(page) >= size + 2;
}

// Example: on an empty page a 100-byte row starts at 3996, its entry goes at offset 14, and free
// space becomes 3996 - 16 = 3980. The returned pointer is number << 8.
std::uint32_t addRow(std::uint8_t* page, std::uint32_t number, std::span<const std::uint8_t> row) {
  const unsigned n = rowCount(page);
  const std::size_t start = lowestRowStart(page) - row.size();
  std::memcpy(page + start, row.data(), row.size());
  put16(page + kRowTableOffset + 2 * n, static_cast<std::uint32_t>(start));
  put16(page + kRowCountOffset, n + 1);
  put16(page + 2, static_cast<std::uint32_t>(freeSpace(page)));
  return pageRow(number, n);
}

}  // namespace jet4
