#include "ui/picture_decoder.h"

#include <QBuffer>
#include <QImageReader>

#include "ui/zoom.h"

namespace ui {
namespace {

quint32 le32(const QByteArray& bytes, qsizetype at) {
  quint32 value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<quint8>(bytes[at + i]);
  return value;
}

// An uncompressed BMP needs every row of pixels after its pixel offset.
bool bmpComplete(const QByteArray& bytes) {
  constexpr qsizetype kInfoHeaderEnd = 14 + 40;
  if (bytes.size() < kInfoHeaderEnd) return false;
  const quint32 compression = le32(bytes, 30);
  if (compression != 0 && compression != 3) return true;  // run-length data has no fixed size
  const qint64 width = static_cast<qint32>(le32(bytes, 18));
  const qint64 height = static_cast<qint32>(le32(bytes, 22));
  const qint64 bits = static_cast<quint8>(bytes[28]) | static_cast<quint8>(bytes[29]) << 8;
  const qint64 rowBytes = (bits * (width < 0 ? -width : width) + 31) / 32 * 4;
  const qint64 needed = static_cast<qint64>(le32(bytes, 10)) + rowBytes * (height < 0 ? -height : height);
  return needed <= bytes.size();
}

quint8 byteAt(const QByteArray& bytes, qsizetype at) { return static_cast<quint8>(bytes[at]); }

quint16 be16(const QByteArray& bytes, qsizetype at) {
  return static_cast<quint16>(byteAt(bytes, at) << 8 | byteAt(bytes, at + 1));
}

// The main image of a JPEG ends with the End Of Image marker after its last scan. Segments are
// stepped over by their lengths, so the marker that ends an Exif thumbnail inside APP1 does not
// count; scan data runs to the first marker that is neither a stuffed 0xFF00 nor a restart.
bool jpegComplete(const QByteArray& bytes) {
  constexpr quint8 kEndOfImage = 0xD9;
  constexpr quint8 kStartOfScan = 0xDA;
  qsizetype at = 2;  // past Start Of Image
  bool scanned = false;
  for (;;) {
    while (at < bytes.size() && byteAt(bytes, at) == 0xFF && at + 1 < bytes.size() && byteAt(bytes, at + 1) == 0xFF)
      ++at;  // fill bytes before a marker
    if (at + 1 >= bytes.size() || byteAt(bytes, at) != 0xFF) return false;
    const quint8 marker = byteAt(bytes, at + 1);
    at += 2;
    if (marker == kEndOfImage) return scanned;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length follows
    if (at + 2 > bytes.size()) return false;
    const quint16 length = be16(bytes, at);
    if (length < 2) return false;
    at += length;
    if (at > bytes.size()) return false;
    if (marker != kStartOfScan) continue;
    scanned = true;
    for (;; ++at) {
      at = bytes.indexOf('\xFF', at);
      if (at < 0 || at + 1 >= bytes.size()) return false;
      const quint8 next = byteAt(bytes, at + 1);
      if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) break;
    }
  }
}

// Steps over a chain of GIF data sub-blocks, each a length byte and that many bytes, ended by
// an empty one; false when the file ends first.
bool skipSubBlocks(const QByteArray& bytes, qsizetype& at) {
  for (;;) {
    if (at >= bytes.size()) return false;
    const quint8 length = byteAt(bytes, at++);
    if (length == 0) return true;
    at += length;
  }
}

qsizetype colourTableBytes(quint8 flags) { return flags & 0x80 ? 3 * (qsizetype{2} << (flags & 0x07)) : 0; }

// A GIF is whole when its blocks (extensions and images with their data) lead to the trailer.
bool gifComplete(const QByteArray& bytes) {
  constexpr qsizetype kScreenEnd = 13;
  if (bytes.size() < kScreenEnd) return false;
  qsizetype at = kScreenEnd + colourTableBytes(byteAt(bytes, 10));
  bool image = false;
  for (;;) {
    if (at >= bytes.size()) return false;
    switch (byteAt(bytes, at++)) {
      case 0x3B:
        return image;
      case 0x21:  // extension: its label, then its sub-blocks
        ++at;
        if (!skipSubBlocks(bytes, at)) return false;
        break;
      case 0x2C: {  // image: position and size, flags, colour table, code size, data
        if (at + 9 > bytes.size()) return false;
        at += 9 + colourTableBytes(byteAt(bytes, at + 8)) + 1;
        if (!skipSubBlocks(bytes, at)) return false;
        image = true;
        break;
      }
      default:
        return false;
    }
  }
}

// The decoders of some formats accept a file cut short and fill the rest with grey or black.
bool looksComplete(const QByteArray& bytes, const QByteArray& format) {
  if (format == "jpeg" || format == "jpg") return jpegComplete(bytes);
  if (format == "gif") return gifComplete(bytes);
  if (format == "bmp") return bmpComplete(bytes);
  return true;
}

// The formats bank pictures come in, told by their first bytes. Naming the format lets Qt load
// that one decoder; probing the content loads every image-format plugin on the machine.
QByteArray knownFormat(const QByteArray& bytes) {
  if (bytes.startsWith("\xFF\xD8\xFF")) return "jpeg";
  if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return "gif";
  if (bytes.startsWith("\x89PNG\r\n\x1A\n")) return "png";
  if (bytes.startsWith("BM")) return "bmp";
  return {};
}

// Every frame of an animation decodes: Qt's decoder gives a null frame for data it cannot read.
bool everyFrameDecodes(const QByteArray& bytes, const QByteArray& format) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  int frames = 0;
  for (; reader.canRead(); ++frames) {
    if (reader.read().isNull()) return false;
  }
  return frames > 0;
}

bool acceptableSize(const QSize& size) {
  return size.isValid() && !size.isEmpty() &&
         qint64{size.width()} * size.height() <= kMaxPicturePixels;
}

}  // namespace

QSize fittedSize(const QSize& natural, const PictureFit& fit) {
  const QSize wanted(zoomed(natural.width(), fit.zoom), zoomed(natural.height(), fit.zoom));
  if (wanted.width() <= fit.box.width() && wanted.height() <= fit.box.height()) return wanted;
  return wanted.scaled(fit.box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

void limitPictureAllocation() {
  static const bool limited = (QImageReader::setAllocationLimit(kPictureAllocationLimitMb), true);
  Q_UNUSED(limited);
}

DecodedPicture decodePicture(const QByteArray& bytes, const PictureFit& fit) {
  DecodedPicture picture;
  if (bytes.isEmpty()) return picture;
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  const QByteArray known = knownFormat(bytes);
  QImageReader reader(&buffer, known);
  // Without automatic detection Qt goes straight to the named format's decoder; with it, Qt
  // loads every plugin that comes before that decoder on the disk until one claims the format.
  reader.setAutoDetectImageFormat(known.isEmpty());
  reader.setDecideFormatFromContent(known.isEmpty());
  const QByteArray format = reader.format();
  const QSize natural = reader.size();
  if (format.isEmpty() || !acceptableSize(natural) || !looksComplete(bytes, format)) return picture;
  const bool animation = reader.supportsAnimation() && reader.imageCount() != 1;
  if (animation && !everyFrameDecodes(bytes, format)) return picture;
  const QSize drawn = fittedSize(natural, fit);
  if (drawn != natural) reader.setScaledSize(drawn);
  picture.still = reader.read();
  if (picture.still.isNull()) return picture;
  picture.natural = natural;
  picture.fit = fit;
  if (animation) {
    picture.animation = bytes;
    picture.format = format;
  }
  return picture;
}

}  // namespace ui
