/*
 * Builds and checks the frame around an import's image. imageFrameHeader writes the magic followed
 * by the image size in eight little-endian bytes. imageInFrame checks a received frame against
 * that layout and returns the bytes after the header.
 */
#include "bank/image_frame.h"

#include <algorithm>
#include <string_view>

#include "bank/bank_errors.h"

namespace bank {
namespace {

constexpr std::string_view kMagic("JETBANK\x01", 8);

}  // namespace

std::string imageFrameHeader(std::uint64_t imageSize) {
  std::string header(kMagic);
  // Low byte first: a size of 0x0102 gives the bytes 02 01 followed by six zero bytes.
  for (int i = 0; i < 8; ++i) header.push_back(static_cast<char>((imageSize >> (8 * i)) & 0xFF));
  return header;
}

std::span<const unsigned char> imageInFrame(std::span<const unsigned char> frame) {
  if (frame.size() < kImageFrameHeaderSize)
    throw OpenError(PaperError::Kind::Damaged, "the answer is " + std::to_string(frame.size()) + " bytes long, shorter than its header");
  if (!std::equal(kMagic.begin(), kMagic.end(), frame.begin(),
                  [](char m, unsigned char f) { return static_cast<unsigned char>(m) == f; }))
    throw OpenError(PaperError::Kind::Damaged, "the answer does not start with the image header");
  std::uint64_t length = 0;
  // Walks the eight length bytes from last to first, so the last byte ends up highest, matching
  // the order imageFrameHeader writes.
  for (int i = 7; i >= 0; --i) length = (length << 8) | frame[kMagic.size() + static_cast<std::size_t>(i)];
  const std::uint64_t received = frame.size() - kImageFrameHeaderSize;
  if (received != length)
    throw OpenError(PaperError::Kind::Damaged, "the image should be " + std::to_string(length) + " bytes long but " +
                    std::to_string(received) + " bytes arrived");
  return frame.subspan(kImageFrameHeaderSize);
}

}  // namespace bank
