#pragma once
#include <QBuffer>
#include <QMovie>
#include <QPixmap>
#include <QWidget>
#include <memory>

#include "ui/picture_decoder.h"

namespace ui {

// Draws a decoded picture centred in the box, scaled down with its proportions kept when it is
// larger. Animated pictures play. At a zoom the picture's own size counts as that much larger,
// before it is scaled down to fit. The picture is decoded elsewhere (the picture loader) for the
// box's fit(); one decoded for another fit is drawn scaled into place until its successor comes.
class PictureBox final : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);
  ~PictureBox() override;

  // A null picture clears the box.
  void setPicture(const DecodedPicture& picture);
  // The window's scale in percent; 100 draws the picture at its own size.
  void setZoom(int percent);
  int zoom() const { return zoom_; }
  // The room a picture is decoded for to be drawn without scaling.
  PictureFit fit() const { return {size(), zoom_}; }
  bool hasImage() const;
  bool animated() const { return movie_ != nullptr; }
  QSize imageSize() const;
  // Where the picture is drawn in the box.
  QRect imageRect() const;

 signals:
  // The box's size or zoom changed.
  void fitChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void clear();
  bool startMovie(const DecodedPicture& picture);

  QPixmap still_;  // at the size it is drawn at in the fit it was decoded for
  QSize naturalSize_;
  int zoom_ = 100;
  QByteArray animation_;
  std::unique_ptr<QBuffer> movieBuffer_;
  std::unique_ptr<QMovie> movie_;
};

}  // namespace ui
