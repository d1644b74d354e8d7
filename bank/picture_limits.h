#pragma once
// The largest picture the exam shows; bigger ones leave the picture box empty. The bank check
// holds pictures to the same limits.

#include <cstdint>

namespace bank {

// Larger files are not read at all: no picture of a question comes near this.
inline constexpr std::int64_t kMaxPictureFileBytes = 64 * 1024 * 1024;
// Width times height; decoding more would take more memory than the picture box allows.
inline constexpr std::int64_t kMaxPicturePixels = 40'000'000;

}  // namespace bank
