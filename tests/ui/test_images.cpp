/*
 * Builds test images as bytes in memory, with no files. Plain single-colour images go through
 * encode, which saves a QImage into a QBuffer over a QByteArray. Fixed GIF byte tables are copied
 * out of static arrays. Hand-assembled BMP, GIF and JPEG data either declares huge dimensions or
 * carries an extra segment, and their headers are built with the little-endian helpers putLe16 and
 * putLe32.
 */
#include "test_images.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QtEndian>

namespace uitest {
namespace {

// The buffer writes straight into bytes, so the array holds whatever save produced once it
// returns; a quality of -1 leaves the choice to Qt's writer.
QByteArray encode(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, quality);
  return bytes;
}

QImage filled(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Low byte first: 0x1234 appends 0x34 and then 0x12.
void putLe16(QByteArray& bytes, quint16 value) {
  bytes.append(static_cast<char>(value & 0xFF));
  bytes.append(static_cast<char>(value >> 8));
}

void putLe32(QByteArray& bytes, quint32 value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.append(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

QByteArray jpegBytes(int width, int height, QColor colour, int quality) {
  return encode(filled(width, height, colour), "JPEG", quality);
}

QByteArray encoded(int width, int height, const char* format) {
  return encode(filled(width, height, Qt::darkYellow), format);
}

QByteArray bmpBytes(int width, int height, QColor colour) {
  return encode(filled(width, height, colour), "BMP");
}

QByteArray stillGif() {
  static const unsigned char kBytes[] = {
      0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x28, 0x00, 0x14, 0x00, 0xf0, 0x00, 0x00, 0x00,
      0x80, 0x00, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c,
      0x00, 0x00, 0x00, 0x00, 0x28, 0x00, 0x14, 0x00, 0x00, 0x02, 0x1a, 0x84, 0x8f, 0xa9,
      0xcb, 0xed, 0x0f, 0xa3, 0x9c, 0xb4, 0xda, 0x8b, 0xb3, 0xde, 0xbc, 0xfb, 0x0f, 0x86,
      0xe2, 0x48, 0x96, 0xe6, 0x89, 0xa6, 0xea, 0x8a, 0x15, 0x00, 0x3b};
  return QByteArray(reinterpret_cast<const char*>(kBytes), sizeof kBytes);
}

QByteArray animatedGif() {
  static const unsigned char kBytes[] = {
      0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x28, 0x00, 0x14, 0x00, 0xf0, 0x00, 0x00, 0xff,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21,
      0xff, 0x0b, 0x4e, 0x45, 0x54, 0x53, 0x43, 0x41, 0x50, 0x45, 0x32, 0x2e, 0x30, 0x03,
      0x01, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x28, 0x00, 0x14, 0x00, 0x00,
      0x02, 0x1a, 0x84, 0x8f, 0xa9, 0xcb, 0xed, 0x0f, 0xa3, 0x9c, 0xb4, 0xda, 0x8b, 0xb3,
      0xde, 0xbc, 0xfb, 0x0f, 0x86, 0xe2, 0x48, 0x96, 0xe6, 0x89, 0xa6, 0xea, 0x8a, 0x15,
      0x00, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00,
      0x28, 0x00, 0x14, 0x00, 0x80, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x02, 0x1a, 0x84,
      0x8f, 0xa9, 0xcb, 0xed, 0x0f, 0xa3, 0x9c, 0xb4, 0xda, 0x8b, 0xb3, 0xde, 0xbc, 0xfb,
      0x0f, 0x86, 0xe2, 0x48, 0x96, 0xe6, 0x89, 0xa6, 0xea, 0x8a, 0x15, 0x00, 0x3b};
  return QByteArray(reinterpret_cast<const char*>(kBytes), sizeof kBytes);
}

// The header declares width×height pixels at 24 bits, but only 16 zero bytes of pixel data follow.
// The file-size field says 70 bytes, and pixel data starts at offset 54, right after the 14-byte
// file header and the 40-byte info header.
QByteArray bmpBomb(int width, int height) {
  QByteArray bytes("BM");
  putLe32(bytes, 14 + 40 + 16);  // file size as written, far less than the pixels need
  putLe32(bytes, 0);
  putLe32(bytes, 14 + 40);
  putLe32(bytes, 40);
  putLe32(bytes, static_cast<quint32>(width));
  putLe32(bytes, static_cast<quint32>(height));
  putLe16(bytes, 1);
  putLe16(bytes, 24);
  putLe32(bytes, 0);
  putLe32(bytes, 0);
  putLe32(bytes, 2835);
  putLe32(bytes, 2835);
  putLe32(bytes, 0);
  putLe32(bytes, 0);
  bytes.append(16, '\0');
  return bytes;
}

// The screen and the single image both declare 65535×65535 pixels, yet only a few bytes of image
// data and the trailer follow.
QByteArray gifBomb() {
  QByteArray bytes("GIF89a");
  putLe16(bytes, 0xFFFF);
  putLe16(bytes, 0xFFFF);
  bytes.append("\x80\x00\x00", 3);         // a global colour table of two entries
  bytes.append("\x00\x00\x00\xff\xff\xff", 6);
  bytes.append('\x2c');
  putLe16(bytes, 0);
  putLe16(bytes, 0);
  putLe16(bytes, 0xFFFF);
  putLe16(bytes, 0xFFFF);
  bytes.append('\x00');
  bytes.append("\x02\x02\x4c\x01\x00\x3b", 6);
  return bytes;
}

// An APP1 segment is spliced in right after the JPEG's first two bytes, its start marker. The
// segment holds an Exif header, a TIFF header with one empty IFD, and a second small JPEG. Its
// big-endian length counts its own two bytes, so a 100-byte block gets 102.
QByteArray exifJpeg(int width, int height) {
  const QByteArray main = jpegBytes(width, height, Qt::darkBlue);
  QByteArray exif("Exif\0\0", 6);
  exif.append("II*\0", 4);  // little-endian TIFF header
  putLe32(exif, 8);          // IFD0 right after it
  putLe16(exif, 0);          // with no entries
  putLe32(exif, 0);          // and no IFD after it
  exif.append(jpegBytes(16, 8, Qt::darkRed));
  QByteArray app1("\xFF\xE1", 2);
  app1.append(static_cast<char>((exif.size() + 2) >> 8));
  app1.append(static_cast<char>((exif.size() + 2) & 0xFF));
  app1.append(exif);
  return main.left(2) + app1 + main.mid(2);
}

// Lays out a width×height GIF with palette index 0 in the top half and index 1 below, hand-encoded
// with 3-bit LZW codes.
QByteArray twoColourGif(int width, int height) {
  QByteArray bytes("GIF89a");
  putLe16(bytes, static_cast<quint16>(width));
  putLe16(bytes, static_cast<quint16>(height));
  bytes.append("\x81\x00\x00", 3);  // a global colour table of four entries
  bytes.append("\xff\x00\x00\x00\xff\x00\x00\x00\x00\xff\xff\xff", 12);
  bytes.append('\x2c');
  putLe16(bytes, 0);
  putLe16(bytes, 0);
  putLe16(bytes, static_cast<quint16>(width));
  putLe16(bytes, static_cast<quint16>(height));
  bytes.append('\x00');
  bytes.append('\x02');  // minimum code size: codes 0-3 colours, 4 clear, 5 end, 3 bits wide
  QByteArray codes;
  quint32 pending = 0;
  int bits = 0;
  // Codes are packed least significant bit first. After put(4) and put(0), pending is 4 with 6
  // bits held; put(1) adds 1<<6 and reaches 9 bits. That writes the byte 0x44 and keeps 1 bit.
  const auto put = [&](quint32 code) {
    pending |= code << bits;
    for (bits += 3; bits >= 8; bits -= 8) {
      codes.append(static_cast<char>(pending & 0xFF));
      pending >>= 8;
    }
  };
  for (int pixel = 0; pixel < width * height; ++pixel) {
    // A clear code before every second pixel keeps the table below 8 entries. After a clear, the
    // first code adds no entry and the second adds entry 6, so the code width never grows past 3
    // bits.
    if (pixel % 2 == 0) put(4);
    // Rows below height/2 take index 0; for height 3, only row 0 does.
    put(pixel / width < height / 2 ? 0 : 1);
  }
  put(5);
  if (bits > 0) codes.append(static_cast<char>(pending & 0xFF));
  // GIF data goes in sub-blocks of at most 255 bytes, each led by its length, followed by a
  // zero-length block and the trailer.
  for (qsizetype at = 0; at < codes.size(); at += 255) {
    const QByteArray block = codes.mid(at, 255);
    bytes.append(static_cast<char>(block.size()));
    bytes.append(block);
  }
  bytes.append('\x00');
  bytes.append('\x3b');
  return bytes;
}

// Random pixels barely compress, so the file stays large, and seed 42 makes it identical on every
// run. Quality rises from 95 until the size reaches minimumBytes. If quality 100 still falls
// short, that encoding is returned anyway.
QByteArray noisyJpeg(int width, int height, int minimumBytes) {
  QImage image(width, height, QImage::Format_RGB32);
  QRandomGenerator random(42);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) line[x] = random.generate() | 0xFF000000u;
  }
  QByteArray bytes = encode(image, "JPEG", 95);
  for (int quality = 96; bytes.size() < minimumBytes && quality <= 100; ++quality) {
    bytes = encode(image, "JPEG", quality);
  }
  return bytes;
}

}  // namespace uitest
