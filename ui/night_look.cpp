#include "ui/night_look.h"

#include <QApplication>
#include <QWidget>

namespace ui {

bool isDark(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

bool desktopIsDark() { return isDark(QApplication::palette()); }

QPalette nightPalette() {
  const QColor window(0x2b, 0x2b, 0x2e);
  const QColor base(0x1f, 0x1f, 0x22);
  const QColor text(0xe6, 0xe6, 0xe6);
  const QColor button(0x3a, 0x3a, 0x3e);
  QPalette p(button, window);
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Window, window);
    p.setColor(group, QPalette::WindowText, text);
    p.setColor(group, QPalette::Base, base);
    p.setColor(group, QPalette::AlternateBase, window);
    p.setColor(group, QPalette::Text, text);
    p.setColor(group, QPalette::Button, button);
    p.setColor(group, QPalette::ButtonText, text);
    p.setColor(group, QPalette::BrightText, Qt::white);
    p.setColor(group, QPalette::ToolTipBase, base);
    p.setColor(group, QPalette::ToolTipText, text);
    p.setColor(group, QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
    p.setColor(group, QPalette::Highlight, QColor(0x3d, 0x6e, 0xb4));
    p.setColor(group, QPalette::HighlightedText, Qt::white);
    p.setColor(group, QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    p.setColor(group, QPalette::LinkVisited, QColor(0xc5, 0x9b, 0xf2));
  }
  const QColor greyed(0x80, 0x80, 0x80);
  p.setColor(QPalette::Disabled, QPalette::WindowText, greyed);
  p.setColor(QPalette::Disabled, QPalette::Text, greyed);
  p.setColor(QPalette::Disabled, QPalette::ButtonText, greyed);
  p.setColor(QPalette::Disabled, QPalette::Window, window);
  p.setColor(QPalette::Disabled, QPalette::Base, window);
  p.setColor(QPalette::Disabled, QPalette::Button, button);
  return p;
}

QPalette paperPalette() {
  const QColor face(0xf0, 0xf0, 0xf0);
  return QPalette(face, face);
}

// Off, the desktop's palette comes back by resolving nothing of the window's own; on a dark
// desktop paper stands in for it.
void wearNightLook(QWidget& window, bool night) {
  if (night) {
    window.setPalette(nightPalette());
  } else {
    window.setPalette(desktopIsDark() ? paperPalette() : QPalette());
  }
}

// On a dark palette the marks are light text on a deep tint; on a light one dark text on a pale
// tint, as they always were.
MarkColours markColours(const QPalette& palette, bool right) {
  if (isDark(palette)) {
    return right ? MarkColours{QColor(0x9d, 0xe0, 0xa4), QColor(0x1d, 0x3b, 0x22)}
                 : MarkColours{QColor(0xff, 0xaa, 0xaa), QColor(0x4a, 0x1e, 0x1e)};
  }
  return right ? MarkColours{QColor(0x11, 0x61, 0x1a), QColor(0xdc, 0xf2, 0xdc)}
               : MarkColours{QColor(0xa3, 0x15, 0x15), QColor(0xfa, 0xdc, 0xdc)};
}

}  // namespace ui
