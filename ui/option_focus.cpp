/*
 * Moves the focus step places along the shown options, but only when the focus is already on one
 * of them.
 */
#include "ui/option_focus.h"

#include <QAbstractButton>
#include <algorithm>
#include <cstddef>

namespace ui {

bool moveOptionFocus(const std::vector<QAbstractButton*>& shown, const QWidget* focus, int step) {
  const auto at = std::find(shown.begin(), shown.end(), focus);
  if (at == shown.end()) return false;
  const auto index = (at - shown.begin()) + step;
  // Past either end, as a step of -1 from the first option, nothing moves, yet true is still
  // returned.
  if (index >= 0 && index < static_cast<std::ptrdiff_t>(shown.size())) {
    shown[static_cast<std::size_t>(index)]->setFocus(Qt::TabFocusReason);
  }
  return true;
}

}  // namespace ui
