#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QMovie>
#include <QPixmap>
#include <QWidget>
#include <memory>

#include "bank/picture_limits.h"

namespace ui {

// Draws an image given as the whole bytes of an image file (JPEG, BMP, GIF, or any other format
// Qt reads), centred in the box and scaled down with its proportions kept when it is larger.
// Animated images play. At a zoom the image's own size counts as that much larger, before it is
// scaled down to fit. Bytes that do not decode as a whole image (corrupt, truncated, or whose
// pixels would take more memory than kMaxPixels allows) leave the box empty.
class PictureBox final : public QWidget {
  Q_OBJECT

 public:
  static constexpr qint64 kMaxPixels = bank::kMaxPicturePixels;
  // The decoder's own ceiling for one image, in megabytes.
  static constexpr int kAllocationLimitMb = 256;

  explicit PictureBox(QWidget* parent = nullptr);
  ~PictureBox() override;

  // Empty bytes clear the box.
  void setPicture(const QByteArray& bytes);
  const QByteArray& picture() const { return bytes_; }
  // The window's scale in percent; 100 draws the image at its own size.
  void setZoom(int percent);
  int zoom() const { return zoom_; }
  bool hasImage() const;
  bool animated() const { return movie_ != nullptr; }
  QSize imageSize() const;
  // Where the image is drawn in the box.
  QRect imageRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The natural size at the zoom, or scaled down to fit the box with its proportions.
  QSize fitted(const QSize& natural) const;
  void clear();
  bool startMovie(const QByteArray& format);

  QByteArray bytes_;
  QPixmap still_;  // already at the size it is drawn
  QSize naturalSize_;
  QSize decodedFor_;  // the box's size when still_ was decoded
  int zoom_ = 100;
  std::unique_ptr<QBuffer> movieBuffer_;
  std::unique_ptr<QMovie> movie_;
};

}  // namespace ui
