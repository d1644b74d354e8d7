#include "ui/picture_decoder.h"

#include <QBuffer>
#include <QImageReader>

#include "bank/picture_rule.h"
#include "ui/zoom.h"

namespace ui {
namespace {

// The formats bank pictures come in, told by their first bytes. Naming the format lets Qt load
// that one decoder; probing the content loads every image-format plugin on the machine.
QByteArray knownFormat(std::string_view bytes) {
  switch (bank::pictureFormatOf(bytes)) {
    case bank::PictureFormat::Jpeg: return "jpeg";
    case bank::PictureFormat::Gif: return "gif";
    case bank::PictureFormat::Png: return "png";
    case bank::PictureFormat::Bmp: return "bmp";
    case bank::PictureFormat::Unknown: break;
  }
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
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  const QByteArray known = knownFormat(view);
  QImageReader reader(&buffer, known);
  // Without automatic detection Qt goes straight to the named format's decoder; with it, Qt
  // loads every plugin that comes before that decoder on the disk until one claims the format.
  reader.setAutoDetectImageFormat(known.isEmpty());
  reader.setDecideFormatFromContent(known.isEmpty());
  const QByteArray format = reader.format();
  const QSize natural = reader.size();
  // The bank's rule judges the formats it knows; Qt's other readers judge their own.
  if (format.isEmpty() || !acceptableSize(natural) || (!known.isEmpty() && !bank::pictureDamage(view).empty()))
    return picture;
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
