/*
 * Builds the usage-map rows that tell readers which pages a table owns. An inline map holds a type
 * byte, a 4-byte start page and a 64-byte bitmap in which bit k stands for page start + k. A
 * reference map holds a type byte and 17 page numbers of usage-bitmap pages. Each of those covers
 * a fixed range of page numbers counted from 0. Bitmap pages are appended to the image only for
 * ranges that hold at least one page.
 */
#include "tools/jet4/usage_map.h"

namespace jet4 {
namespace {

constexpr std::uint8_t kInlineMap = 0x00;
constexpr std::uint8_t kReferenceMap = 0x01;
constexpr std::size_t kInlineBitmapBytes = 64;
constexpr std::uint32_t kInlineReach = kInlineBitmapBytes * 8;
constexpr std::size_t kBitmapPages = 17;
constexpr std::size_t kBitmapOffset = 4;
// Each bitmap page covers this many page numbers, since its first 4 bytes are a header.
constexpr std::uint32_t kPagesPerBitmap = (kPageSize - kBitmapOffset) * 8;

void setBit(std::uint8_t* bitmap, std::uint32_t k) { bitmap[k / 8] |= static_cast<std::uint8_t>(1u << (k % 8)); }

std::vector<std::uint8_t> inlineMap(std::uint32_t start, const std::vector<std::uint32_t>& pages) {
  std::vector<std::uint8_t> row(5 + kInlineBitmapBytes, 0);
  row[0] = kInlineMap;
  put32(row.data() + 1, start);
  // Every page must lie within 512 of `start`. ownedPagesMap checks that before choosing this
  // form.
  for (const std::uint32_t page : pages) setBit(row.data() + 5, page - start);
  return row;
}

}  // namespace

std::vector<std::uint8_t> emptyMap() { return inlineMap(0, {}); }

std::vector<std::uint8_t> ownedPagesMap(PageImage& image, const std::vector<std::uint32_t>& pages) {
  if (pages.empty()) return emptyMap();
  // With ascending pages, 10 to 521 span 511 and fit inline, while 10 to 522 need the reference
  // form.
  if (pages.back() - pages.front() < kInlineReach) return inlineMap(pages.front(), pages);

  // The row is 1 + 68 bytes, with zero for each range that has no bitmap page.
  std::vector<std::uint8_t> row(1 + 4 * kBitmapPages, 0);
  row[0] = kReferenceMap;
  std::uint32_t bitmaps[kBitmapPages] = {};
  for (const std::uint32_t page : pages) {
    const std::uint32_t i = page / kPagesPerBitmap;  // below 17: kMaxPages keeps files under 2 GiB
    if (bitmaps[i] == 0) {
      bitmaps[i] = image.addPage();
      std::uint8_t* bitmap = image.page(bitmaps[i]);
      bitmap[0] = kBitmapPage;
      bitmap[1] = 0x01;
      put32(row.data() + 1 + 4 * i, bitmaps[i]);
    }
    // The bit is the page's place in its range. For example, page kPagesPerBitmap + 3 sets bit 3
    // of the second bitmap.
    setBit(image.page(bitmaps[i]) + kBitmapOffset, page - i * kPagesPerBitmap);
  }
  return row;
}

}  // namespace jet4
