#pragma once
// The exam window's controls found by their object names, as the window's design gives them.

#include <QString>
#include <QWidget>
#include <stdexcept>

namespace uitest {

// Null when the window has no such control.
template <typename Control>
Control* findControl(const QWidget& window, const QString& name) {
  return window.findChild<Control*>(name);
}

// A test that asks for a control the window lacks fails with the control's name.
template <typename Control>
Control* control(const QWidget& window, const QString& name) {
  auto* found = findControl<Control>(window, name);
  if (found == nullptr) {
    throw std::logic_error("the window has no control of the kind asked for called " +
                           name.toStdString());
  }
  return found;
}

// A control made for each option, button or card: "card17", "optionRadio2".
inline QString numbered(const char* name, int number) {
  return QString::fromLatin1(name) + QString::number(number);
}

}  // namespace uitest
