/*
 * Starts fontconfig's initialisation on a thread of its own.
 */
#include "ui/font_config.h"

#include <fontconfig/fontconfig.h>

namespace ui {

std::jthread loadFontConfig() {
  return std::jthread([] { FcInit(); });
}

}  // namespace ui
