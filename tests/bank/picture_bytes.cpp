/*
 * Builds small real pictures in memory for the picture tests. JPEG and PNG are written by libjpeg
 * and libpng into a string, and GIF and BMP are assembled byte by byte. The remaining helpers
 * damage a JPEG or locate parts of it: they insert an Exif segment holding a second JPEG, cut a
 * file and close it with an end marker, or find where its scan data starts. Pixel colours are
 * gradients from shade, so the images are not uniform.
 */
#include "picture_bytes.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace picturetest {
namespace {

// Scales x in 0..span-1 linearly to 0..255: span 5, x 2 gives 255 * 2 / 4 = 127. A span of 0 or 1
// divides by 1 instead of by zero.
std::uint8_t shade(int x, int span) { return static_cast<std::uint8_t>(255 * x / (span > 1 ? span - 1 : 1)); }

// Little-endian bytes, low byte first: le32(54) gives 54, 0, 0, 0.
std::string le16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }
std::string le32(std::uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

// libpng write callback; the io pointer is the std::string that pngBytes registers.
void appendPng(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

}  // namespace

std::string jpegBytes(int width, int height) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the output buffer and sets out and size when compression finishes; the
  // buffer is copied into a string and then freed.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = shade(x, width);
      row[3 * x + 1] = shade(y, height);
      // Red follows x, green follows y, and blue is a repeating pattern, so neighbouring pixels
      // differ.
      row[3 * x + 2] = static_cast<unsigned char>((x * 7 + y * 13) % 256);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(out), size);
  std::free(out);
  return bytes;
}

std::string withExifThumbnail(const std::string& jpeg) {
  const std::string thumbnail = jpegBytes(16, 8);
  const std::string payload = std::string("Exif\0\0", 6) + thumbnail;
  // A JPEG segment length counts its own two bytes plus the payload. It is written big-endian and
  // must fit in 16 bits, which the 16 x 8 thumbnail keeps it within.
  const std::size_t length = payload.size() + 2;
  const std::string segment = std::string("\xFF\xE1", 2) + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) + payload;
  // The segment goes right after the first two bytes, the start-of-image marker, so the
  // thumbnail's own markers come before the main image's.
  return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

std::string pngBytes(int width, int height, bool interlaced) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng jumps back here on any write error, which becomes an exception.
  if (setjmp(png_jmpbuf(png))) throw std::runtime_error("libpng could not write the test picture");
  png_set_write_fn(png, &bytes, appendPng, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // With Adam7 interlacing, libpng needs every row once per pass; it returns the pass count and
  // takes from each row the pixels that pass needs.
  const int passes = interlaced ? png_set_interlace_handling(png) : 1;
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        row[3 * x] = shade(x, width);
        row[3 * x + 1] = shade(y, height);
        row[3 * x + 2] = static_cast<png_byte>((x * 5 + y * 11) % 256);
      }
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

namespace {

// Screen 2 x 2 with a global table of two colours.
std::string gifScreen() {
  return std::string("GIF89a\x02\x00\x02\x00\x80\x00\x00", 13) + std::string("\xFF\x00\x00\x00\x00\xFF", 6);
}

}  // namespace

// The final ";" is the GIF trailer byte.
std::string gifBytes() {
  // One image whose LZW data (code size 2) is: clear, 0, 1, 1, 0, end.
  return gifScreen() + std::string("\x2C\x00\x00\x00\x00\x02\x00\x02\x00\x00", 10) +
         std::string("\x02\x03\x84\x1D\x05\x00", 6) + ";";
}

std::string gifWithoutImage() { return gifScreen() + ";"; }

std::string bmpBytes(int width, int height) {
  // BMP rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, padded to 16. The pixel
  // data starts after the 14-byte file header and the 40-byte info header.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
  const std::uint32_t pixels = rowBytes * static_cast<std::uint32_t>(height);
  std::string bytes = "BM" + le32(14 + 40 + pixels) + le32(0) + le32(14 + 40);
  bytes += le32(40) + le32(static_cast<std::uint32_t>(width)) + le32(static_cast<std::uint32_t>(height)) + le16(1) +
           le16(24) + le32(0) + le32(pixels) + le32(2835) + le32(2835) + le32(0) + le32(0);
  for (int y = 0; y < height; ++y) {
    std::string row;
    // 24-bit BMP stores each pixel as blue, green, red, and a positive height means the first row
    // written is the bottom one.
    for (int x = 0; x < width; ++x) row += {static_cast<char>(shade(x, width)), static_cast<char>(shade(y, height)), '\x40'};
    row.resize(rowBytes, '\0');
    bytes += row;
  }
  return bytes;
}

std::string cutAndClosed(const std::string& jpeg, std::size_t keep) { return jpeg.substr(0, keep) + "\xFF\xD9"; }

// Walks the segments from just after the start marker. Each segment has two marker bytes and then
// a big-endian length that includes the length bytes themselves: an APP0 at offset 2 with length
// 16 moves the walk to 20. The walk stops just past the SOS header and throws if none is found.
std::size_t jpegScanStart(const std::string& jpeg) {
  std::size_t at = 2;
  while (at + 4 <= jpeg.size()) {
    const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
    const std::size_t length = static_cast<unsigned char>(jpeg[at + 2]) << 8 | static_cast<unsigned char>(jpeg[at + 3]);
    at += 2 + length;
    if (marker == 0xDA) return at;
  }
  throw std::runtime_error("the JPEG has no scan");
}

}  // namespace picturetest
