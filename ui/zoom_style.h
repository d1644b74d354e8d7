#pragma once
#include <QProxyStyle>

namespace ui {

// The desktop's style with the marks of radio buttons and check boxes, and the space between a
// mark and its caption, at the window's zoom; at 100% it is the desktop's style unchanged.
class ZoomStyle final : public QProxyStyle {
 public:
  explicit ZoomStyle(const QString& baseStyle);

  void setZoom(int percent) { zoom_ = percent; }

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;

 private:
  int zoom_ = 100;
};

}  // namespace ui
