/*
 * Keeps each added control's 100% place and font height, and sets its geometry and font from them
 * at the current zoom. setZoom updates the window font, mark style, every control and then the
 * window size, while add and setDesignedHeight re-apply a single control at once.
 */
#include "ui/zoom_geometry.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "ui/designed_control.h"
#include "ui/zoom.h"
#include "ui/zoom_style.h"

namespace ui {

ZoomGeometry::ZoomGeometry(QWidget& window)
    : window_(window), markStyle_(new ZoomStyle(QApplication::style()->name())) {
  // Widgets do not own the style they are given; it has to outlive every one of them.
  markStyle_->setParent(&window_);
  window_.setFixedSize(kClientWidth, kClientHeight);
  window_.setFont(fontOf(FontDesign{}));
}

QStyle* ZoomGeometry::markStyle() const { return markStyle_; }

QSize ZoomGeometry::designedClientSize() const { return QSize(kClientWidth, clientHeight_); }

bool ZoomGeometry::setZoom(int percent) {
  // A request of 250 becomes 200; when the zoom is already that, nothing is touched and false is
  // returned.
  percent = std::clamp(percent, kZoomMinimum, kZoomMaximum);
  if (percent == zoom_) return false;
  zoom_ = percent;
  QFont windowFont = window_.font();
  windowFont.setPixelSize(zoomed(kDefaultFontPixels, zoom_));
  window_.setFont(windowFont);
  markStyle_->setZoom(zoom_);
  for (const Designed& control : designed_) apply(control);
  window_.setFixedSize(zoomed(kClientWidth, zoom_), zoomed(clientHeight_, zoom_));
  return true;
}

void ZoomGeometry::add(QWidget* widget, const ControlDesign& design, const Place& place) {
  // A design font height of zero or less falls back to the default font height.
  designed_.push_back(
      {widget, place, design.font.pixelSize > 0 ? design.font.pixelSize : kDefaultFontPixels});
  apply(designed_.back());
}

void ZoomGeometry::setDesignedHeight(QWidget* widget, int height) {
  // The loop does not stop at the first match, so every entry recorded for the widget gets the new
  // height.
  for (Designed& control : designed_) {
    if (control.widget != widget) continue;
    control.place.height = height;
    apply(control);
  }
}

void ZoomGeometry::setClientHeight(int height) {
  clientHeight_ = height;
  // Only the height changes; the width keeps the zoomed client width set earlier.
  window_.setFixedHeight(zoomed(clientHeight_, zoom_));
}

void ZoomGeometry::apply(const Designed& control) const {
  const Place& p = control.place;
  control.widget->setGeometry(zoomed(QRect(p.left, p.top, p.width, p.height), zoom_));
  QFont font = control.widget->font();
  const int pixels = zoomed(control.fontPixels, zoom_);
  // The font is set only when its pixel size differs from the zoomed height.
  if (font.pixelSize() != pixels) {
    font.setPixelSize(pixels);
    control.widget->setFont(font);
  }
}

}  // namespace ui
