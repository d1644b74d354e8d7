#pragma once
// 夜间模式: the practice window's dark look, and the colours that must stay readable in any dark
// palette, the desktop's or ours: the right and wrong rows and verdicts, and pictures, whose
// line drawings are black on nothing. The exam window keeps the colours it has and never wears it.

#include <QColor>
#include <QPalette>

class QWidget;

namespace ui {

// Whether a palette is dark: its window darker than its text.
bool isDark(const QPalette& palette);

// The desktop's palette is dark (a dark theme the platform or the style gives the program).
bool desktopIsDark();

// The practice window's dark look: light text on dark grey, links and highlights lightened so
// that they keep their contrast.
QPalette nightPalette();

// A light palette, black on white and light grey, whatever the desktop's: for what is written to
// be read on paper.
QPalette paperPalette();

// Gives window the night palette, or a light one: the desktop's, or paper where the desktop's is
// dark.
void wearNightLook(QWidget& window, bool night);

// The colours of a right or a wrong mark (a row's text on its background, a verdict's text on
// the window), each at a contrast of 4.5:1 or more on the palette they are picked for.
struct MarkColours {
  QColor text;
  QColor background;
};
MarkColours markColours(const QPalette& palette, bool right);

}  // namespace ui
