#include "ui/picture_box.h"

#include <QImageReader>
#include <QPainter>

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

// The decoders of some formats accept a file cut short and fill the rest with grey.
bool looksComplete(const QByteArray& bytes, const QByteArray& format) {
  // A JPEG file ends its image data with the End Of Image marker.
  if (format == "jpeg" || format == "jpg") return bytes.lastIndexOf("\xFF\xD9") >= 2;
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

bool acceptableSize(const QSize& size) {
  return size.isValid() && !size.isEmpty() &&
         qint64{size.width()} * size.height() <= PictureBox::kMaxPixels;
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  QImageReader::setAllocationLimit(kAllocationLimitMb);
}

PictureBox::~PictureBox() = default;

void PictureBox::clear() {
  movie_.reset();
  movieBuffer_.reset();
  still_ = QPixmap();
  naturalSize_ = QSize();
}

void PictureBox::setPicture(const QByteArray& bytes) {
  clear();
  bytes_ = bytes;
  update();
  if (bytes.isEmpty()) return;
  QBuffer buffer(&bytes_);
  buffer.open(QIODevice::ReadOnly);
  const QByteArray known = knownFormat(bytes_);
  QImageReader reader(&buffer, known);
  // Without automatic detection Qt goes straight to the named format's decoder; with it, Qt
  // loads every plugin that comes before that decoder on the disk until one claims the format.
  reader.setAutoDetectImageFormat(known.isEmpty());
  reader.setDecideFormatFromContent(known.isEmpty());
  const QByteArray format = reader.format();
  const QSize natural = reader.size();
  if (format.isEmpty() || !acceptableSize(natural) || !looksComplete(bytes_, format)) return;
  if (reader.supportsAnimation() && reader.imageCount() != 1 && startMovie(format)) return;
  // Decoded straight at the size it is drawn: a JPEG then decodes at a fraction of the work.
  const QSize drawn = fitted(natural);
  if (drawn != natural) reader.setScaledSize(drawn);
  const QImage image = reader.read();
  if (image.isNull()) return;
  still_ = QPixmap::fromImage(image);
  naturalSize_ = natural;
  decodedFor_ = size();
}

void PictureBox::resizeEvent(QResizeEvent*) {
  if (!still_.isNull() && decodedFor_ != size()) setPicture(QByteArray(bytes_));
}

void PictureBox::setZoom(int percent) {
  if (percent == zoom_) return;
  zoom_ = percent;
  if (!still_.isNull()) setPicture(QByteArray(bytes_));
  update();
}

QSize PictureBox::fitted(const QSize& natural) const {
  const QSize wanted(zoomed(natural.width(), zoom_), zoomed(natural.height(), zoom_));
  if (wanted.width() <= width() && wanted.height() <= height()) return wanted;
  return wanted.scaled(size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

bool PictureBox::startMovie(const QByteArray& format) {
  movieBuffer_ = std::make_unique<QBuffer>(&bytes_);
  movieBuffer_->open(QIODevice::ReadOnly);
  movie_ = std::make_unique<QMovie>(movieBuffer_.get(), format);
  movie_->setCacheMode(QMovie::CacheNone);
  if (!movie_->isValid() || movie_->frameCount() == 1 || !movie_->jumpToFrame(0) ||
      movie_->currentImage().isNull()) {
    movie_.reset();
    movieBuffer_.reset();
    return false;
  }
  connect(movie_.get(), &QMovie::frameChanged, this, [this] { update(); });
  movie_->start();
  return true;
}

bool PictureBox::hasImage() const { return movie_ != nullptr || !still_.isNull(); }

QSize PictureBox::imageSize() const {
  if (movie_) return movie_->currentImage().size();
  return naturalSize_;
}

QRect PictureBox::imageRect() const {
  const QSize natural = imageSize();
  if (natural.isEmpty()) return QRect();
  const QSize drawn = fitted(natural);
  return QRect(QPoint((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
}

void PictureBox::paintEvent(QPaintEvent*) {
  if (!hasImage()) return;
  QPainter painter(this);
  const QRect target = imageRect();
  if (movie_) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, movie_->currentImage());
  } else {
    painter.drawPixmap(target.topLeft(), still_);
  }
}

}  // namespace ui
