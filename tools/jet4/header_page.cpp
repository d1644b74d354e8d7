/*
 * Builds page 0 of a Jet 4 file: a few version bytes in the clear, then a 128-byte block. The
 * block is composed in a scratch array and XORed with the keystream from headerMaskKeystream
 * before it is copied to kHeaderMaskStart. The keystream is recomputed on every call and depends
 * only on the fixed key.
 */
#include "tools/jet4/header_page.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "tools/jet4/page_image.h"

namespace jet4 {
namespace {

constexpr std::size_t kMaskedStart = kHeaderMaskStart;
constexpr std::size_t kMaskedSize = 128;
constexpr std::array<std::uint8_t, 4> kMaskKey = {0xC7, 0xDA, 0x39, 0x6B};

// Takes a file offset; the block index is that offset minus 0x18, so 0x3C lands at block index
// 0x24.
void putAt(std::array<std::uint8_t, kMaskedSize>& block, std::size_t fileOffset, auto put, auto value) {
  put(block.data() + fileOffset - kMaskedStart, value);
}

}  // namespace

std::array<std::uint8_t, kMaskedSize> headerMaskKeystream() {
  std::array<std::uint8_t, 256> s{};
  for (unsigned i = 0; i < s.size(); ++i) s[i] = static_cast<std::uint8_t>(i);
  for (unsigned i = 0, j = 0; i < s.size(); ++i) {
    j = (j + s[i] + kMaskKey[i % kMaskKey.size()]) & 0xFF;
    std::swap(s[i], s[j]);
  }
  std::array<std::uint8_t, kMaskedSize> out{};
  for (unsigned n = 0, i = 0, j = 0; n < out.size(); ++n) {
    i = (i + 1) & 0xFF;
    j = (j + s[i]) & 0xFF;
    std::swap(s[i], s[j]);
    out[n] = s[(s[i] + s[j]) & 0xFF];
  }
  return out;
}

void writeHeaderPage(std::uint8_t* page, double creationDate) {
  static constexpr char kFormatId[] = "Standard Jet DB";
  page[0x00] = 0x00;
  page[0x01] = 0x01;
  // sizeof includes the terminating NUL, so 16 bytes fill 0x04 to 0x13.
  std::memcpy(page + 0x04, kFormatId, sizeof kFormatId);
  page[0x14] = 0x01;  // Jet 4

  std::array<std::uint8_t, kMaskedSize> block{};
  putAt(block, 0x3C, put16, 1252u);  // code page
  putAt(block, 0x3E, put32, 0u);     // database key 0: pages are not encrypted
  // An empty password is stored as its mask: the creation day repeated.
  const auto day = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(creationDate)));
  for (std::size_t i = 0; i < 10; ++i) putAt(block, 0x42 + 4 * i, put32, day);
  putAt(block, 0x6E, put32, 0x0409u);  // sort order "General", version 0
  putAt(block, 0x72, putDouble, creationDate);

  const auto keystream = headerMaskKeystream();
  for (std::size_t i = 0; i < kMaskedSize; ++i) page[kMaskedStart + i] = block[i] ^ keystream[i];
}

}  // namespace jet4
