/*
 * Sets each option control to the tick the session gives. The radio group's exclusivity is
 * switched off only while a radio is being unticked, because an exclusive group will not clear its
 * checked button.
 */
#include "ui/option_ticks.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>

namespace ui {
namespace {

void setTicked(QButtonGroup& radioGroup, QAbstractButton* button, bool ticked) {
  // A control that already has the wanted state is left alone, so no toggle signal fires and the
  // group is never touched.
  if (button->isChecked() == ticked) return;
  const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
  if (radio && !ticked) radioGroup.setExclusive(false);
  button->setChecked(ticked);
  if (radio && !ticked) radioGroup.setExclusive(true);
}

}  // namespace

void showOptionTicks(QButtonGroup& radioGroup, const std::array<QRadioButton*, 4>& radios,
                     const std::array<QCheckBox*, 4>& boxes, const exam::OptionTicks& ticks) {
  for (std::size_t i = 0; i < 4; ++i) {
    setTicked(radioGroup, boxes[i], ticks.boxes[i]);
    setTicked(radioGroup, radios[i], ticks.radios[i]);
  }
}

}  // namespace ui
