#pragma once
#include <QProxyStyle>

namespace ui {

// Draws a group box's frame as an etched line, the classic desktop look, instead of the Fusion
// style's frame picture: loading that picture makes Qt load every image-format plugin, and that
// on every start-up.
class EtchedFrameStyle final : public QProxyStyle {
 public:
  explicit EtchedFrameStyle(const QString& baseStyle);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace ui
