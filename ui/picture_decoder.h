#pragma once
// Turning the bytes of a picture file into what the picture box draws. It keeps no state, so the
// picture loader runs it on a worker thread; it uses Qt Gui only.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QtGlobal>

#include "bank/picture_limits.h"

namespace ui {

// The room a picture is shown in: the picture box's size and the window's zoom in percent.
struct PictureFit {
  QSize box;
  int zoom = 100;
  bool operator==(const PictureFit&) const = default;
};

// The size a picture of the natural size is drawn at: its own size at the zoom, or, when that
// is larger than the box, scaled down to fit the box with its proportions kept.
QSize fittedSize(const QSize& natural, const PictureFit& fit);

// A picture ready to be shown, or none.
struct DecodedPicture {
  QSize natural;  // empty when there is no picture
  PictureFit fit;  // the room the still was decoded for
  // The picture at fittedSize(natural, fit); for an animation, its first frame, which is shown
  // when the animation does not play.
  QImage still;
  // An animation whose every frame decodes: the whole file and its format, played as it is
  // drawn. Empty for a still picture.
  QByteArray animation;
  QByteArray format;

  bool isNull() const { return still.isNull(); }
  // What keeping it takes, in bytes.
  qsizetype cost() const { return still.sizeInBytes() + animation.size() + 1; }
};

inline constexpr qint64 kMaxPicturePixels = bank::kMaxPicturePixels;
// The decoder's own ceiling for one image, in megabytes, set once for the whole program.
inline constexpr int kPictureAllocationLimitMb = 256;
void limitPictureAllocation();

// The whole bytes of an image file (JPEG, BMP, GIF, or any other format Qt reads), decoded at
// the size it is drawn in fit where the format can do that itself (a JPEG then decodes at a
// fraction of the work). Bytes that do not decode as a whole image (corrupt, truncated, or
// whose pixels would take more memory than kMaxPicturePixels allows) give no picture.
DecodedPicture decodePicture(const QByteArray& bytes, const PictureFit& fit);

}  // namespace ui
