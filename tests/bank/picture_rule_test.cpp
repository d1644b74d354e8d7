// The one rule for whether a picture shows, on real pictures written by libjpeg and libpng and on
// the damage they come with in banks: each damaged copy is refused with the reason a bank keeper
// can act on, each whole picture passes.

#include "bank/picture_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_bytes.h"

namespace {

using picturetest::cutAndClosed;
using picturetest::jpegScanStart;

struct Case {
  const char* what;
  std::string bytes;
  std::string reason;  // "" for a picture that shows; else the start of the reason
};

std::string half(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

// Twenty bytes in the middle of the scan data set to 0xFE, which the picture's Huffman tables do
// not read: the entropy decoder loses its way.
std::string scanSpoiled(std::string jpeg) {
  const std::size_t start = jpegScanStart(jpeg);
  for (std::size_t at = start + 40; at < start + 60; ++at) jpeg[at] = static_cast<char>(0xFE);
  return jpeg;
}

TEST(PictureRule, WholePicturesShowAndDamagedOnesAreRefusedWithTheirReason) {
  const std::string jpeg = picturetest::jpegBytes(120, 80);
  const std::string exif = picturetest::withExifThumbnail(jpeg);
  const std::string png = picturetest::pngBytes(120, 80);
  const std::string interlaced = picturetest::pngBytes(40, 30, true);
  const std::string gif = picturetest::gifBytes();
  const std::string noImage = picturetest::gifWithoutImage();
  const std::string commentOnly = noImage.substr(0, noImage.size() - 1) + std::string("\x21\xFE\x05notes\x00;", 10);
  const std::string bmp = picturetest::bmpBytes(30, 20);
  const std::size_t scan = jpegScanStart(jpeg);
  const std::vector<Case> cases = {
      {"JPEG", jpeg, ""},
      {"JPEG with an Exif thumbnail", exif, ""},
      {"PNG", png, ""},
      {"interlaced PNG", interlaced, ""},
      {"GIF", gif, ""},
      {"BMP", bmp, ""},
      {"no picture at all", "just text", "not a JPEG, GIF, PNG or BMP picture"},
      {"an empty file", "", "the file is empty"},
      {"JPEG without its end marker", jpeg.substr(0, jpeg.size() - 2), "the JPEG picture is cut short"},
      {"JPEG cut in half", half(jpeg), "the JPEG picture is cut short"},
      {"JPEG with an Exif thumbnail, cut in half", half(exif), "the JPEG picture is cut short"},
      {"JPEG cut in its scan and closed by an end marker", cutAndClosed(jpeg, scan + (jpeg.size() - scan) / 2),
       "the JPEG picture is damaged (Corrupt JPEG data: premature end of data segment)"},
      {"JPEG whose scan data is spoiled", scanSpoiled(jpeg), "the JPEG picture is damaged (Corrupt JPEG data"},
      {"JPEG header only", jpeg.substr(0, 20), "a damaged picture: its size cannot be read"},
      {"PNG cut in half", half(png), "the PNG picture is damaged ("},
      {"PNG without its last chunk", png.substr(0, png.size() - 12), "the PNG picture is damaged ("},
      {"interlaced PNG cut in half", half(interlaced), "the PNG picture is damaged ("},
      {"GIF cut in half", half(gif), "the GIF picture is cut short"},
      {"GIF without its trailer", gif.substr(0, gif.size() - 1), "the GIF picture is cut short"},
      {"GIF with a screen and a trailer and no image", noImage, "the GIF picture holds no image"},
      {"GIF with a comment and no image", commentOnly, "the GIF picture holds no image"},
      {"BMP cut in half", half(bmp), "the BMP picture is cut short"},
      {"PNG larger than the exam shows", png.substr(0, 16) + std::string("\0\0\x1F\x40\0\0\x17\x70", 8) + png.substr(24),
       "the picture has 8000 x 6000 pixels, more than the 40000000 the exam shows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string reason = bank::pictureDamage(c.bytes);
    if (c.reason.empty()) {
      EXPECT_EQ(reason, "");
    } else {
      EXPECT_TRUE(reason.starts_with(c.reason)) << reason;
    }
  }
}

// Rows of 30 24-bit pixels take 90 bytes, stored padded to 92. A reader takes each row with its
// padding, so a file short by a single byte has lost its last row; rows counted without their
// padding would let all 20 rows' 40 bytes of it go missing unseen.
TEST(PictureRule, AnUncompressedBmpShortByAnyOfItsRowPaddingIsCutShort) {
  const std::string bmp = picturetest::bmpBytes(30, 20);
  ASSERT_EQ(bank::pictureDamage(bmp), "");
  for (std::size_t missing = 1; missing <= 40; ++missing) {
    SCOPED_TRACE(std::to_string(missing) + " bytes short");
    EXPECT_EQ(bank::pictureDamage(bmp.substr(0, bmp.size() - missing)),
              "the BMP picture is cut short (rows of pixels are missing)");
  }
}

TEST(PictureRule, TellsTheFormatByTheFirstBytes) {
  EXPECT_EQ(bank::pictureFormatOf(picturetest::jpegBytes(8, 8)), bank::PictureFormat::Jpeg);
  EXPECT_EQ(bank::pictureFormatOf(picturetest::pngBytes(8, 8)), bank::PictureFormat::Png);
  EXPECT_EQ(bank::pictureFormatOf(picturetest::gifBytes()), bank::PictureFormat::Gif);
  EXPECT_EQ(bank::pictureFormatOf(picturetest::bmpBytes(8, 8)), bank::PictureFormat::Bmp);
  EXPECT_EQ(bank::pictureFormatOf("\xFF\xD8"), bank::PictureFormat::Unknown);
}

}  // namespace
