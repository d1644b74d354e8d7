#pragma once
// The system's font configuration (fontconfig's configuration files and font list) takes
// several milliseconds to read, and Qt reads it only when the window first needs a font. Read
// on a thread of its own from the very start, it overlaps Qt's own start-up instead.

#include <thread>

namespace ui {

// Join the thread before the first widget is made, so that Qt never reads the configuration a
// second time alongside it.
std::jthread loadFontConfig();

}  // namespace ui
