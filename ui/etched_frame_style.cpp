/*
 * Proxies the named base style and redraws only the group box's frame, as a shaded rectangle;
 * every other primitive goes to the base style.
 */
#include "ui/etched_frame_style.h"

#include <QStyleOption>
#include <qdrawutil.h>

namespace ui {

EtchedFrameStyle::EtchedFrameStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

void EtchedFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
  if (element != PE_FrameGroupBox) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // Sunken, one pixel wide, with no middle line.
  qDrawShadeRect(painter, option->rect, option->palette, true, 1, 0);
}

}  // namespace ui
