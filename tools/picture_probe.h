#pragma once
// Whether a picture file would show in the exam, told from its size and first bytes alone: the
// format and dimensions are read from the header, no pixel is decoded, so thousands of pictures
// are checked in a moment.

#include <string>

namespace tools {

// "" when the file is a complete JPEG, GIF, PNG or BMP picture within the limits the exam shows;
// otherwise why not, for a bank keeper ("missing", "not a JPEG, GIF, PNG or BMP picture", ...).
std::string pictureProblem(const std::string& path);

}  // namespace tools
