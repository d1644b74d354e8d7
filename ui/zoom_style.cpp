/*
 * Scales the base style's radio and check mark sizes, and the spacing before their captions, by
 * the zoom given to setZoom; other metrics pass through unchanged.
 */
#include "ui/zoom_style.h"

#include "ui/zoom.h"

namespace ui {

ZoomStyle::ZoomStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

int ZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
  const int base = QProxyStyle::pixelMetric(metric, option, widget);
  switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
      // A base of 13 at 150% is 19.5, which becomes 20.
      return zoomed(base, zoom_);
    default:
      return base;
  }
}

}  // namespace ui
