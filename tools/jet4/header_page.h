#pragma once
// Page 0 of a Jet 4 file: the format version and the masked block with code page, database key,
// password and creation date.

#include <cstdint>

namespace jet4 {

void writeHeaderPage(std::uint8_t* page, double creationDate);

}  // namespace jet4
