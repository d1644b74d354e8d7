#pragma once
// The keys of ui/key_map.h seen in a widget and every widget in it, those made later included,
// before the widget with the focus handles them (a radio would take the arrow keys for itself).
// Each key's action goes to a handler, which says whether it took the key; other windows, such
// as a message box, keep their keys.

#include <QObject>
#include <functional>

#include "ui/key_map.h"

class QWidget;

namespace ui {

class KeyWatch final : public QObject {
  Q_OBJECT

 public:
  // handler(action, focus): true when it took the key; false leaves the key to the focus.
  using Handler = std::function<bool(KeyAction action, QWidget* focus)>;
  // Where a key was pressed, as key_map reads it; without one, every widget is the window.
  using FocusOf = std::function<KeyFocus(QWidget* focus)>;

  KeyWatch(QWidget& top, Handler handler, FocusOf focusOf = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch(QObject* object);

  QWidget& top_;
  Handler handler_;
  FocusOf focusOf_;
};

}  // namespace ui
