#pragma once
// How the import helper hands an SQLite database image to the program through its stdout: a
// 16-byte header (an 8-byte magic and the image length as a little-endian 64-bit number) and
// the image. The length lets the program tell a complete answer from a cut-off one.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace bank {

inline constexpr std::size_t kImageFrameHeaderSize = 16;

std::string imageFrameHeader(std::uint64_t imageSize);

// The image inside a complete frame. Throws OpenError describing what is wrong with the frame.
std::span<const unsigned char> imageInFrame(std::span<const unsigned char> frame);

}  // namespace bank
