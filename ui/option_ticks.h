#pragma once
// Ticks the option controls as the session says, for the exam's options and practice's alike.
// The group keeps one radio checked against the candidate; the session may clear them all.

#include <array>

#include "exam/question_rules.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace ui {

void showOptionTicks(QButtonGroup& radioGroup, const std::array<QRadioButton*, 4>& radios,
                     const std::array<QCheckBox*, 4>& boxes, const exam::OptionTicks& ticks);

}  // namespace ui
