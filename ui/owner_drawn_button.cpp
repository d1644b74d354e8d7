/*
 * Paints a button by hand: its background and caption in colours picked for its state, a raised or
 * flat edge, and a thick focus frame. Each setter changes look_ and asks for a repaint. The enter
 * and leave events keep hot_, the pointer-over state, up to date. drawnText and drawnBackground
 * pick colours in this order: the desktop's when standard colours are on, then the focus colours,
 * then the pointer-over colours, then the normal ones.
 */
#include "ui/owner_drawn_button.h"

#include <QPainter>
#include <QStyleOption>
#include <algorithm>

namespace ui {

// The frame is a tenth of the height but never under 2: a 24-pixel button gets 2, a 50-pixel one
// gets 5.
int focusFrameWidth(int height) { return std::max(2, height / 10); }

OwnerDrawnButton::OwnerDrawnButton(QWidget* parent) : QAbstractButton(parent) {
  // With strong focus, the button takes the focus from both Tab and a click.
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
}

void OwnerDrawnButton::setLook(const OwnerDrawnLook& look) {
  look_ = look;
  update();
}

void OwnerDrawnButton::setBold(bool bold) {
  QFont f = font();
  f.setBold(bold);
  setFont(f);
  update();
}

void OwnerDrawnButton::setStandardColours(bool on) {
  look_.standardColours = on;
  update();
}

void OwnerDrawnButton::setNormalTextColour(Colour colour) {
  look_.normalText = colour;
  update();
}

void OwnerDrawnButton::setNormalBackgroundColour(Colour colour) {
  look_.normalBackground = colour;
  update();
}

Colour OwnerDrawnButton::drawnText() const {
  // Focus is tested before the pointer, so a focused button under the pointer draws its focus
  // colours.
  if (look_.standardColours) return fromQColor(palette().color(QPalette::ButtonText));
  if (hasFocus()) return look_.focusText;
  if (hot_) return look_.hotText;
  return look_.normalText;
}

Colour OwnerDrawnButton::drawnBackground() const {
  if (look_.standardColours) return fromQColor(palette().color(QPalette::Button));
  if (hasFocus()) return look_.focusBackground;
  if (hot_) return look_.hotBackground;
  return look_.normalBackground;
}

// The hint is the size the button already has, so a layout that asks keeps the geometry the zoom
// set.
QSize OwnerDrawnButton::sizeHint() const { return size(); }

void OwnerDrawnButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect box = rect();
  painter.fillRect(box, toQColor(drawnBackground()));
  // While the button is held down, the edge colours swap and the caption shifts one pixel right
  // and down.
  const bool sunken = isDown();
  if (look_.style == ButtonStyle::Raised) {
    // A three-dimensional edge: light above and left, dark below and right; reversed when pressed.
    const QColor light = sunken ? QColor(0x69, 0x69, 0x69) : Qt::white;
    const QColor dark = sunken ? Qt::white : QColor(0x69, 0x69, 0x69);
    painter.setPen(light);
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
  } else {
    painter.setPen(QColor(0x69, 0x69, 0x69));
    // The rectangle is shrunk by one pixel because drawRect with a one-pixel pen spans the width
    // plus one, which would put the right and bottom lines outside the widget.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
  }
  painter.setPen(toQColor(drawnText()));
  painter.setFont(font());
  const QRect textBox = sunken ? box.translated(1, 1) : box;
  painter.drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine, text());
  // The focus colours may equal a look of the button's own (a current card is white on blue),
  // so the focus also gets a solid frame in the text colour, thick enough to see at a glance.
  if (hasFocus()) {
    const int width = focusFrameWidth(box.height());
    const QRect outer = box.adjusted(kFocusFrameInset, kFocusFrameInset, -kFocusFrameInset,
                                     -kFocusFrameInset);
    const QColor colour = toQColor(drawnText());
    // The frame is four filled bands. Using bottom()+1-width and right()+1-width puts the far
    // bands flush with the inset edge: on a 30-pixel-high button the outer box runs from y 2 to
    // 27, the frame is 3 wide, and the bottom band covers y 25 to 27.
    painter.fillRect(outer.x(), outer.y(), outer.width(), width, colour);
    painter.fillRect(outer.x(), outer.bottom() + 1 - width, outer.width(), width, colour);
    painter.fillRect(outer.x(), outer.y(), width, outer.height(), colour);
    painter.fillRect(outer.right() + 1 - width, outer.y(), width, outer.height(), colour);
  }
}

void OwnerDrawnButton::enterEvent(QEnterEvent* event) {
  hot_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void OwnerDrawnButton::leaveEvent(QEvent* event) {
  hot_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace ui
