#pragma once
#include <QAbstractButton>

#include "ui/window_design.h"

namespace ui {

// The focus frame: kFocusFrameInset pixels inside the button's edge, and focusFrameWidth wide for
// a button of the height (2 pixels on a card at 100%, growing with the zoom).
inline constexpr int kFocusFrameInset = 2;
int focusFrameWidth(int height);

// A button that draws itself: its caption in the colours of its state (normal, pointer over
// it, input focus), or in the desktop's button colours when standard colours are on.
class OwnerDrawnButton final : public QAbstractButton {
  Q_OBJECT

 public:
  explicit OwnerDrawnButton(QWidget* parent = nullptr);

  const OwnerDrawnLook& look() const { return look_; }
  void setLook(const OwnerDrawnLook& look);
  bool bold() const { return font().bold(); }
  void setBold(bool bold);
  void setStandardColours(bool on);
  void setNormalTextColour(Colour colour);
  void setNormalBackgroundColour(Colour colour);

  // The colours drawn right now, for the state the button is in.
  Colour drawnText() const;
  Colour drawnBackground() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  OwnerDrawnLook look_;
  bool hot_ = false;
};

}  // namespace ui
