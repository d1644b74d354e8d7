#pragma once
// The arrow keys among a question's options: the focus moves to the option above or below
// without choosing it, in both the exam's and practice's option controls.

#include <vector>

class QAbstractButton;
class QWidget;

namespace ui {

// The focus to the option `step` places from the focus among those shown, in reading order;
// false when the focus is on none of them. At either end the focus stays.
bool moveOptionFocus(const std::vector<QAbstractButton*>& shown, const QWidget* focus, int step);

}  // namespace ui
