#pragma once
// A control made from its row of the window's design: its objectName, its font, and the settings
// of its kind. Its place, which follows the zoom, is set when the ZoomGeometry takes it.

#include <QAbstractButton>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <string_view>
#include <type_traits>

#include "ui/colour.h"
#include "ui/owner_drawn_button.h"
#include "ui/window_design.h"

namespace ui {

QString qtext(std::string_view text);

QFont fontOf(const FontDesign& design);

void setPaletteColour(QWidget* widget, QPalette::ColorRole role, Colour colour);

// The design's objectName; number, when not 0, tells apart the controls made from one row.
QString objectNameOf(const ControlDesign& design, int number = 0);

// The label settings of the design: plain text, its caption, wrapping and colours.
void dressLabel(QLabel* label, const ControlDesign& design);

template <typename Widget>
Widget* dress(Widget* widget, const ControlDesign& design, int number = 0) {
  widget->setObjectName(objectNameOf(design, number));
  widget->setFont(fontOf(design.font));
  if constexpr (std::is_base_of_v<QLabel, Widget>) {
    dressLabel(widget, design);
  } else if constexpr (std::is_same_v<Widget, OwnerDrawnButton>) {
    widget->setText(qtext(design.caption));
    widget->setLook(design.look);
  } else if constexpr (std::is_same_v<Widget, QPushButton>) {
    widget->setText(qtext(design.caption));
    widget->setAutoDefault(false);
  } else if constexpr (std::is_base_of_v<QAbstractButton, Widget>) {
    widget->setText(qtext(design.caption));
    widget->setChecked(design.checked);
  }
  return widget;
}

template <typename Widget>
Widget* make(QWidget* parent, const ControlDesign& design, int number = 0) {
  return dress(new Widget(parent), design, number);
}

}  // namespace ui
