#pragma once
#include <QColor>
#include <cstdint>

namespace ui {

// A 24-bit colour written 0x00BBGGRR, as the window template gives its colours.
using Colour = std::uint32_t;

constexpr Colour kBlue = 0xFF0000;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kGreen = 0x00FF00;
constexpr Colour kPurple = 0x800080;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;
constexpr Colour kLightGrey = 0xF0F0F0;
// The desktop's button face, which is also the window's background.
constexpr Colour kButtonFace = 0xF0F0F0;

inline QColor toQColor(Colour c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

inline Colour fromQColor(const QColor& c) {
  return static_cast<Colour>(c.red()) | static_cast<Colour>(c.green()) << 8 |
         static_cast<Colour>(c.blue()) << 16;
}

}  // namespace ui
