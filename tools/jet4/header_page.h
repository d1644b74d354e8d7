#pragma once
// Page 0 of a Jet 4 file: the format version and the masked block with code page, database key,
// password and creation date.

#include <array>
#include <cstddef>
#include <cstdint>

namespace jet4 {

// Jet hides the header bytes from 0x18 on (128 of them in Jet 4, 126 in Jet 3) under this RC4
// keystream of a fixed key.
inline constexpr std::size_t kHeaderMaskStart = 0x18;
std::array<std::uint8_t, 128> headerMaskKeystream();

void writeHeaderPage(std::uint8_t* page, double creationDate);

}  // namespace jet4
