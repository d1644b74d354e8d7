#pragma once
// The database file being built, page by page, and the little-endian stores every page uses.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace jet4 {

inline constexpr std::size_t kPageSize = 4096;
// Jet 4 addresses at most 2 GiB.
inline constexpr std::uint32_t kMaxPages = 524288;

enum PageType : std::uint8_t { kDataPage = 0x01, kTdefPage = 0x02, kBitmapPage = 0x05 };

inline void put16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void put32(std::uint8_t* p, std::uint32_t v) {
  put16(p, v);
  put16(p + 2, v >> 16);
}
void putDouble(std::uint8_t* p, double v);

// A page-row pointer: the address of one row of one page.
inline std::uint32_t pageRow(std::uint32_t page, unsigned row) { return page << 8 | row; }

class PageImage {
 public:
  // Appends a zeroed page and returns its number. Throws WriteError past 2 GiB.
  std::uint32_t addPage();
  std::uint8_t* page(std::uint32_t number) { return bytes_.data() + number * kPageSize; }
  std::uint32_t pageCount() const { return static_cast<std::uint32_t>(bytes_.size() / kPageSize); }
  std::vector<std::uint8_t> release() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Data pages (rows, usage-map rows, long values) hold rows packed from the page end downwards.
inline constexpr std::uint32_t kLongValueOwner = 0x4C41564C;  // "LVAL" as stored
void startDataPage(std::uint8_t* page, std::uint32_t owner);
bool rowFits(const std::uint8_t* page, std::size_t size);
// Stores a row that rowFits() accepted; returns its page-row pointer.
std::uint32_t addRow(std::uint8_t* page, std::uint32_t number, std::span<const std::uint8_t> row);

}  // namespace jet4
