#include "ui/picture_box.h"

#include <QImageReader>
#include <QPainter>

namespace ui {
namespace {

// The decoders of some formats accept a file cut short and fill the rest with grey; a JPEG file
// must at least end its image data with the End Of Image marker.
bool looksComplete(const QByteArray& bytes, const QByteArray& format) {
  if (format == "jpeg" || format == "jpg") return bytes.lastIndexOf("\xFF\xD9") >= 2;
  return true;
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
}

void PictureBox::setPicture(const QByteArray& bytes) {
  clear();
  bytes_ = bytes;
  update();
  if (bytes.isEmpty()) return;
  QBuffer buffer(&bytes_);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  const QByteArray format = reader.format();
  if (format.isEmpty() || !acceptableSize(reader.size()) || !looksComplete(bytes_, format)) return;
  if (reader.supportsAnimation() && reader.imageCount() != 1 && startMovie()) return;
  const QImage image = reader.read();
  if (image.isNull()) return;
  still_ = QPixmap::fromImage(image);
}

bool PictureBox::startMovie() {
  movieBuffer_ = std::make_unique<QBuffer>(&bytes_);
  movieBuffer_->open(QIODevice::ReadOnly);
  movie_ = std::make_unique<QMovie>(movieBuffer_.get());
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
  return still_.size();
}

QRect PictureBox::imageRect() const {
  const QSize natural = imageSize();
  if (natural.isEmpty()) return QRect();
  const QSize drawn = natural.width() > width() || natural.height() > height()
                          ? natural.scaled(size(), Qt::KeepAspectRatio)
                          : natural;
  return QRect(QPoint((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
}

void PictureBox::paintEvent(QPaintEvent*) {
  if (!hasImage()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect target = imageRect();
  if (movie_) {
    painter.drawImage(target, movie_->currentImage());
  } else {
    painter.drawPixmap(target, still_);
  }
}

}  // namespace ui
