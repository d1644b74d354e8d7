/*
 * Does the arithmetic for zooming the window. It steps the zoom percentage within fixed bounds and
 * finds the largest step at which the window still fits the available area. It moves a frame back
 * inside an area, and scales pixel values and rectangles, rounding halves upwards.
 */
#include "ui/zoom.h"

#include <algorithm>

namespace ui {

// Clamping keeps the result within bounds even when percent itself lies outside them.
int zoomedIn(int percent) { return std::clamp(percent + kZoomStep, kZoomMinimum, kZoomMaximum); }

int zoomedOut(int percent) { return std::clamp(percent - kZoomStep, kZoomMinimum, kZoomMaximum); }

// The minimum is returned even when it does not fit; the loop stops at the first step that is too
// big. The frame is added unscaled.
int largestFittingZoom(QSize client, QSize frame, QSize available) {
  int fitting = kZoomMinimum;
  for (int percent = kZoomMinimum + kZoomStep; percent <= kZoomMaximum; percent += kZoomStep) {
    const QSize outer(zoomed(client.width(), percent) + frame.width(),
                      zoomed(client.height(), percent) + frame.height());
    if (outer.width() > available.width() || outer.height() > available.height()) break;
    fitting = percent;
  }
  return fitting;
}

namespace {

int clampedStart(int start, int length, int areaStart, int areaLength) {
  // When the length exceeds the area, the max keeps the upper bound at or above areaStart, so the
  // start is pinned to the area's start and std::clamp gets lo <= hi.
  return std::clamp(start, areaStart, std::max(areaStart, areaStart + areaLength - length));
}

}  // namespace

QPoint placedInside(const QRect& frame, const QRect& area) {
  return QPoint(clampedStart(frame.x(), frame.width(), area.x(), area.width()),
                clampedStart(frame.y(), frame.height(), area.y(), area.height()));
}

int zoomed(int pixels, int percent) {
  // Widening to long long keeps pixels times percent from overflowing int.
  const long long scaled = static_cast<long long>(pixels) * percent;
  // Halves round up on both sides of zero, so that a shift of the origin shifts every edge alike.
  const long long down = scaled >= 0 ? scaled / 100 : -((-scaled + 99) / 100);
  const long long rest = scaled - down * 100;
  // 150 at 1% gives 1.5, which rounds to 2; -150 gives down -2 and rest 50, so -1.5 rounds to -1.
  return static_cast<int>(rest >= 50 ? down + 1 : down);
}

QRect zoomed(const QRect& rect, int percent) {
  // Edges are scaled, not the size, so touching rectangles stay touching: x 1, width 1 at 150%
  // gives left 2 and right 3.
  const int left = zoomed(rect.x(), percent);
  const int top = zoomed(rect.y(), percent);
  const int right = zoomed(rect.x() + rect.width(), percent);
  const int bottom = zoomed(rect.y() + rect.height(), percent);
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace ui
