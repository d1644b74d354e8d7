/*
 * Turns a control's row of the window design into Qt settings: UTF-8 text into QString, a font
 * with a fallback size, palette colours, a numbered objectName and the look of a label. The dress
 * template in the header calls these for each kind of widget.
 */
#include "ui/designed_control.h"

namespace ui {

QString qtext(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont fontOf(const FontDesign& design) {
  QFont font{qtext(kFontFace)};
  // A pixelSize of 0 or below falls back to kDefaultFontPixels.
  font.setPixelSize(design.pixelSize > 0 ? design.pixelSize : kDefaultFontPixels);
  font.setBold(design.bold);
  return font;
}

void setPaletteColour(QWidget* widget, QPalette::ColorRole role, Colour colour) {
  // palette() hands back a copy, so the changed copy must be set back for the colour to take
  // effect.
  QPalette palette = widget->palette();
  palette.setColor(role, toQColor(colour));
  widget->setPalette(palette);
}

QString objectNameOf(const ControlDesign& design, int number) {
  const QString name = qtext(design.objectName);
  // A name "x" with number 3 gives "x3"; with number 0 it stays "x".
  return number > 0 ? name + QString::number(number) : name;
}

void dressLabel(QLabel* label, const ControlDesign& design) {
  label->setAutoFillBackground(true);
  label->setTextFormat(Qt::PlainText);
  label->setText(qtext(design.caption));
  label->setWordWrap(design.wordWrap);
  // Wrapped text starts at the top, so that added lines grow downwards; a single line is centred
  // vertically.
  label->setAlignment(design.wordWrap ? Qt::AlignLeft | Qt::AlignTop
                                      : Qt::AlignLeft | Qt::AlignVCenter);
  setPaletteColour(label, QPalette::WindowText, design.textColour.value_or(kBlack));
  setPaletteColour(label, QPalette::Window, design.background.value_or(kButtonFace));
}

}  // namespace ui
