#pragma once
// Real, small picture files made in memory by the libraries that write their formats (libjpeg,
// libpng) or byte by byte where the format is that simple (GIF, BMP), and the damage banks'
// pictures come with: the tests of the picture rule, check, print and the window share them.

#include <cstddef>
#include <string>

namespace picturetest {

// A colour gradient, so that the scan data is not trivial.
std::string jpegBytes(int width, int height);
// The JPEG with an Exif segment (APP1) after its start that holds a whole JPEG thumbnail, whose
// end marker then lies inside the file's first bytes.
std::string withExifThumbnail(const std::string& jpeg);
std::string pngBytes(int width, int height, bool interlaced = false);
// 2 x 2 pixels in two colours.
std::string gifBytes();
// The screen and trailer of gifBytes with no image between them, as a GIF whose frames were
// lost looks: it decodes to nothing.
std::string gifWithoutImage();
// Uncompressed 24-bit pixels.
std::string bmpBytes(int width, int height);

// The first `keep` bytes of the picture, then its last two: a JPEG cut short and closed again by
// an end marker, as a copy that broke off and was mended by hand looks.
std::string cutAndClosed(const std::string& jpeg, std::size_t keep);

// The offset just past the start of a JPEG's scan data (its SOS segment).
std::size_t jpegScanStart(const std::string& jpeg);

}  // namespace picturetest
