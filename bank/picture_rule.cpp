#include "bank/picture_rule.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <png.h>

#include "bank/picture_limits.h"

namespace bank {
namespace {

struct Size {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

std::uint8_t byteAt(std::string_view b, std::size_t at) { return static_cast<std::uint8_t>(b[at]); }
std::uint32_t be16(std::string_view b, std::size_t at) { return std::uint32_t{byteAt(b, at)} << 8 | byteAt(b, at + 1); }
std::uint32_t le16(std::string_view b, std::size_t at) { return byteAt(b, at) | std::uint32_t{byteAt(b, at + 1)} << 8; }
std::uint32_t be32(std::string_view b, std::size_t at) { return be16(b, at) << 16 | be16(b, at + 2); }
std::uint32_t le32(std::string_view b, std::size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }
std::int64_t magnitude(std::int32_t v) { return v < 0 ? -std::int64_t{v} : v; }

constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;

bool isJpegFrame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The frame header (SOFn) holds the size; the segments before it are stepped over by their
// lengths.
std::optional<Size> jpegSize(std::string_view b) {
  std::size_t at = 2;
  while (at + 9 <= b.size()) {
    if (byteAt(b, at) != 0xFF) return std::nullopt;
    const std::uint8_t marker = byteAt(b, at + 1);
    if (marker == 0xFF) {
      ++at;  // fill byte
      continue;
    }
    if (isJpegFrame(marker)) return Size{be16(b, at + 7), be16(b, at + 5)};
    if (marker == kEndOfImage || marker == kStartOfScan) return std::nullopt;  // image data before any frame header
    at += 2 + be16(b, at + 2);
  }
  return std::nullopt;
}

// The main image of a JPEG ends with the End Of Image marker after its last scan. Segments are
// stepped over by their lengths, so the marker that ends an Exif thumbnail inside APP1 does not
// count; scan data runs to the first marker that is neither a stuffed 0xFF00 nor a restart.
bool jpegEndsAfterScan(std::string_view b) {
  std::size_t at = 2;  // past Start Of Image
  bool scanned = false;
  for (;;) {
    while (at + 1 < b.size() && byteAt(b, at) == 0xFF && byteAt(b, at + 1) == 0xFF) ++at;  // fill bytes
    if (at + 1 >= b.size() || byteAt(b, at) != 0xFF) return false;
    const std::uint8_t marker = byteAt(b, at + 1);
    at += 2;
    if (marker == kEndOfImage) return scanned;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length follows
    if (at + 2 > b.size()) return false;
    const std::uint32_t length = be16(b, at);
    if (length < 2) return false;
    at += length;
    if (at > b.size()) return false;
    if (marker != kStartOfScan) continue;
    scanned = true;
    for (;; ++at) {
      at = b.find('\xFF', at);
      if (at == std::string_view::npos || at + 1 >= b.size()) return false;
      const std::uint8_t next = byteAt(b, at + 1);
      if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) break;
    }
  }
}

// libjpeg's failures and warnings alike end the decode: a warning (premature end of data,
// corrupt data) means libjpeg filled part of the picture with grey.
struct JpegJudge {
  jpeg_error_mgr manager;
  std::jmp_buf failed;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpegStop(j_common_ptr info) {
  auto* judge = reinterpret_cast<JpegJudge*>(info->err);
  info->err->format_message(info, judge->message);
  std::longjmp(judge->failed, 1);
}

void jpegMessage(j_common_ptr info, int level) {
  if (level < 0) jpegStop(info);  // a warning; trace messages (level >= 0) are not shown
}

// Decodes the whole picture at an eighth of its size, which reads every bit of the scan data
// for a fraction of the work of the full size. No C++ object with a destructor lives across the
// jump.
bool jpegDecodes(std::string_view bytes, char* why) {
  JpegJudge judge{};
  jpeg_decompress_struct info{};
  info.err = jpeg_std_error(&judge.manager);
  judge.manager.error_exit = jpegStop;
  judge.manager.emit_message = jpegMessage;
  unsigned char* row = nullptr;
  if (setjmp(judge.failed)) {
    std::free(row);
    jpeg_destroy_decompress(&info);
    std::snprintf(why, JMSG_LENGTH_MAX, "%s", judge.message);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.scale_num = 1;
  info.scale_denom = 8;
  info.dct_method = JDCT_IFAST;
  info.do_fancy_upsampling = FALSE;
  jpeg_start_decompress(&info);
  row = static_cast<unsigned char*>(std::malloc(std::size_t{info.output_width} * info.output_components));
  JSAMPROW rows[1] = {row};
  while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, rows, 1);
  jpeg_finish_decompress(&info);
  std::free(row);
  jpeg_destroy_decompress(&info);
  return true;
}

struct PngInput {
  std::string_view bytes;
  std::size_t at = 0;
  char message[200] = {};
};

void pngRead(png_structp png, png_bytep out, png_size_t count) {
  auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
  if (count > input->bytes.size() - input->at) png_error(png, "the file ends inside the picture");
  std::memcpy(out, input->bytes.data() + input->at, count);
  input->at += count;
}

[[noreturn]] void pngStop(png_structp png, png_const_charp message) {
  auto* input = static_cast<PngInput*>(png_get_error_ptr(png));
  std::snprintf(input->message, sizeof input->message, "%s", message);
  png_longjmp(png, 1);
}

// Ancillary matters (an sRGB profile libpng frowns on) do not keep a picture from showing.
void pngWarning(png_structp, png_const_charp) {}

// Decodes every row of every pass into one row's room, up to the end of the image data, as a
// decoder that shows it has to. No C++ object with a destructor lives across the jump.
bool pngDecodes(std::string_view bytes, char* why, std::size_t room) {
  PngInput input{bytes, 0, {}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, pngStop, pngWarning);
  if (!png) {
    std::snprintf(why, room, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  png_bytep row = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    std::free(row);
    png_destroy_read_struct(&png, &info, nullptr);
    std::snprintf(why, room, "%s", input.message);
    return false;
  }
  if (!info) png_error(png, "out of memory");
  png_set_read_fn(png, &input, pngRead);
  png_read_info(png, info);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  row = static_cast<png_bytep>(std::malloc(png_get_rowbytes(png, info)));
  if (!row) png_error(png, "out of memory");
  const png_uint_32 height = png_get_image_height(png, info);
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, row, nullptr);
  png_read_end(png, nullptr);
  std::free(row);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// Steps over a chain of GIF data sub-blocks, each a length byte and that many bytes, ended by
// an empty one; false when the file ends first.
bool skipSubBlocks(std::string_view b, std::size_t& at) {
  for (;;) {
    if (at >= b.size()) return false;
    const std::uint8_t length = byteAt(b, at++);
    if (length == 0) return true;
    at += length;
  }
}

std::size_t colourTableBytes(std::uint8_t flags) { return flags & 0x80 ? 3 * (std::size_t{2} << (flags & 0x07)) : 0; }

// A GIF shows when its blocks (extensions and images with their data) lead to the trailer and
// one of them is an image: a screen and a trailer alone decode to an empty picture box.
std::string gifDamage(std::string_view b) {
  constexpr std::size_t kScreenEnd = 13;
  const std::string cutShort = "the GIF picture is cut short (its blocks do not reach the trailer)";
  if (b.size() < kScreenEnd) return cutShort;
  std::size_t at = kScreenEnd + colourTableBytes(byteAt(b, 10));
  bool image = false;
  for (;;) {
    if (at >= b.size()) return cutShort;
    switch (byteAt(b, at++)) {
      case 0x3B:
        return image ? "" : "the GIF picture holds no image (its trailer comes before any image block)";
      case 0x21:  // extension: its label, then its sub-blocks
        ++at;
        if (!skipSubBlocks(b, at)) return cutShort;
        break;
      case 0x2C:  // image: position and size, flags, colour table, code size, data
        if (at + 9 > b.size()) return cutShort;
        at += 9 + colourTableBytes(byteAt(b, at + 8)) + 1;
        if (!skipSubBlocks(b, at)) return cutShort;
        image = true;
        break;
      default:
        return cutShort;
    }
  }
}

// An uncompressed BMP needs every row of pixels after its pixel offset; run-length data has no
// fixed size.
bool bmpComplete(std::string_view b) {
  constexpr std::size_t kInfoHeaderEnd = 14 + 40;
  if (b.size() < kInfoHeaderEnd) return false;
  const std::uint32_t compression = le32(b, 30);
  if (compression != 0 && compression != 3) return true;
  const std::int64_t width = magnitude(static_cast<std::int32_t>(le32(b, 18)));
  const std::int64_t height = magnitude(static_cast<std::int32_t>(le32(b, 22)));
  const std::int64_t bits = le16(b, 28);
  const std::int64_t rowBytes = (bits * width + 31) / 32 * 4;
  return std::int64_t{le32(b, 10)} + rowBytes * height <= static_cast<std::int64_t>(b.size());
}

std::optional<Size> headerSize(PictureFormat format, std::string_view b) {
  switch (format) {
    case PictureFormat::Jpeg: return jpegSize(b);
    case PictureFormat::Png:
      if (b.size() >= 24) return Size{be32(b, 16), be32(b, 20)};
      return std::nullopt;
    case PictureFormat::Gif:
      if (b.size() >= 10) return Size{le16(b, 6), le16(b, 8)};
      return std::nullopt;
    case PictureFormat::Bmp:
      if (b.size() >= 26 && le32(b, 14) == 12) return Size{le16(b, 18), le16(b, 20)};
      if (b.size() >= 26) return Size{magnitude(static_cast<std::int32_t>(le32(b, 18))), magnitude(static_cast<std::int32_t>(le32(b, 22)))};
      return std::nullopt;
    case PictureFormat::Unknown: break;
  }
  return std::nullopt;
}

std::string sizeText(const Size& size) { return std::to_string(size.width) + " x " + std::to_string(size.height); }

std::string dataDamage(PictureFormat format, std::string_view bytes) {
  char why[JMSG_LENGTH_MAX] = {};
  switch (format) {
    case PictureFormat::Jpeg:
      if (!jpegEndsAfterScan(bytes)) return "the JPEG picture is cut short (its image has no end marker)";
      if (!jpegDecodes(bytes, why)) return std::string("the JPEG picture is damaged (") + why + ")";
      return "";
    case PictureFormat::Png:
      if (!pngDecodes(bytes, why, sizeof why)) return std::string("the PNG picture is damaged (") + why + ")";
      return "";
    case PictureFormat::Gif:
      return gifDamage(bytes);
    case PictureFormat::Bmp:
      return bmpComplete(bytes) ? "" : "the BMP picture is cut short (rows of pixels are missing)";
    case PictureFormat::Unknown: break;
  }
  return "not a JPEG, GIF, PNG or BMP picture";
}

}  // namespace

PictureFormat pictureFormatOf(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xD8\xFF")) return PictureFormat::Jpeg;
  if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) return PictureFormat::Gif;
  if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return PictureFormat::Png;
  if (bytes.starts_with("BM")) return PictureFormat::Bmp;
  return PictureFormat::Unknown;
}

std::string pictureDamage(std::string_view bytes) {
  if (bytes.empty()) return "the file is empty";
  const PictureFormat format = pictureFormatOf(bytes);
  if (format == PictureFormat::Unknown) return "not a JPEG, GIF, PNG or BMP picture";
  const std::optional<Size> size = headerSize(format, bytes);
  if (!size || size->width <= 0 || size->height <= 0) return "a damaged picture: its size cannot be read";
  if (size->width * size->height > kMaxPicturePixels)
    return "the picture has " + sizeText(*size) + " pixels, more than the " + std::to_string(kMaxPicturePixels) +
           " the exam shows";
  return dataDamage(format, bytes);
}

}  // namespace bank
