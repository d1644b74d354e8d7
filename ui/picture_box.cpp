#include "ui/picture_box.h"

#include <QPainter>

#include "ui/night_look.h"

namespace ui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

PictureBox::~PictureBox() = default;

void PictureBox::clear() {
  movie_.reset();
  movieBuffer_.reset();
  animation_.clear();
  still_ = QPixmap();
  naturalSize_ = QSize();
}

void PictureBox::setPicture(const DecodedPicture& picture) {
  // The same animation decoded for a new fit plays on: it is drawn scaled anyway.
  if (movie_ && picture.animation == animation_) return;
  clear();
  update();
  // Whether there is a picture to see, for a screen reader and for the walks that wait for one.
  setAccessibleDescription(QString::fromUtf8(picture.isNull() ? "无图片" : "有图片"));
  if (picture.isNull()) return;
  if (!picture.animation.isEmpty() && startMovie(picture)) return;
  still_ = QPixmap::fromImage(picture.still);
  naturalSize_ = picture.natural;
}

void PictureBox::resizeEvent(QResizeEvent*) { emit fitChanged(); }

void PictureBox::setZoom(int percent) {
  if (percent == zoom_) return;
  zoom_ = percent;
  update();
  emit fitChanged();
}

bool PictureBox::startMovie(const DecodedPicture& picture) {
  animation_ = picture.animation;
  movieBuffer_ = std::make_unique<QBuffer>(&animation_);
  movieBuffer_->open(QIODevice::ReadOnly);
  movie_ = std::make_unique<QMovie>(movieBuffer_.get(), picture.format);
  movie_->setCacheMode(QMovie::CacheNone);
  if (!movie_->isValid() || movie_->frameCount() == 1 || !movie_->jumpToFrame(0) ||
      movie_->currentImage().isNull()) {
    clear();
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
  const QSize drawn = fittedSize(natural, fit());
  return QRect(QPoint((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
}

void PictureBox::paintEvent(QPaintEvent*) {
  if (!hasImage()) return;
  QPainter painter(this);
  const QRect target = imageRect();
  // A picture's line drawing is black on nothing: on a dark window it needs the paper it was
  // drawn for.
  if (isDark(palette())) painter.fillRect(target, Qt::white);
  if (movie_) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, movie_->currentImage());
  } else if (still_.size() == target.size()) {
    painter.drawPixmap(target.topLeft(), still_);
  } else {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, still_);
  }
}

}  // namespace ui
