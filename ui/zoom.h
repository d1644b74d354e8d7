#pragma once
// The window's own scale, for candidates who need larger text: every place, size and font of
// the window's geometry is multiplied by one percentage. The geometry stays designed at 100%,
// where the scale changes nothing at all; the desktop's own scale factor (QT_SCALE_FACTOR) works
// on top of it, as it does on every Qt window.

#include <QRect>
#include <QSize>

namespace ui {

inline constexpr int kZoomMinimum = 100;
inline constexpr int kZoomMaximum = 200;
inline constexpr int kZoomStep = 25;

// One step larger or smaller, held within 100% to 200%.
int zoomedIn(int percent);
int zoomedOut(int percent);

// The largest step from 100% to 200% whose window fits the available area of a screen: the
// client area at 100% zoomed, plus the frame the desktop draws around it. 100% when no step
// fits, as the window cannot get smaller than its design.
int largestFittingZoom(QSize client, QSize frame, QSize available);

// Where the top left corner of a window's frame goes so that the frame lies within the area,
// moved as little as possible; along a side where the frame is larger than the area, to the
// area's start.
QPoint placedInside(const QRect& frame, const QRect& area);

// A length, coordinate or font height at the scale, rounded to the nearest pixel (halves up).
int zoomed(int pixels, int percent);

// A rectangle at the scale, by its edges: controls that touch or line up at 100% still touch
// and line up at every scale, and a width may differ by a pixel from the zoomed width alone.
QRect zoomed(const QRect& rect, int percent);

}  // namespace ui
