#pragma once
// The window's geometry at its zoom. Every control it takes keeps its place and font height at
// 100%, and each zoom is worked out afresh from them, so that zooming in and back leaves every
// pixel as it was. The window's client area and font, and the marks of the radio buttons and
// check boxes, follow the same zoom.

#include <QSize>
#include <vector>

#include "ui/window_design.h"

class QStyle;
class QWidget;

namespace ui {

class ZoomStyle;

class ZoomGeometry {
 public:
  // Gives the window its designed client size and font.
  explicit ZoomGeometry(QWidget& window);

  int zoom() const { return zoom_; }
  // The window's client area at 100%.
  QSize designedClientSize() const;
  // Held within 100% to 200%; false when the zoom was already that.
  bool setZoom(int percent);

  // The widget at the place, with the design's font height, at the zoom of the moment.
  void add(QWidget* widget, const ControlDesign& design, const Place& place);
  void add(QWidget* widget, const ControlDesign& design) { add(widget, design, design.place); }

  // A new height at 100% for a control, and for the window's client area.
  void setDesignedHeight(QWidget* widget, int height);
  void setClientHeight(int height);

  // The style for radio buttons and check boxes, whose marks grow with their captions.
  QStyle* markStyle() const;

 private:
  struct Designed {
    QWidget* widget;
    Place place;
    int fontPixels;
  };
  void apply(const Designed& control) const;

  QWidget& window_;
  ZoomStyle* markStyle_;  // owned by the window
  int zoom_ = 100;
  int clientHeight_ = kClientHeight;  // at 100%
  std::vector<Designed> designed_;
};

}  // namespace ui
