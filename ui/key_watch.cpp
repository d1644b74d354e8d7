/*
 * Filters key presses for a top widget and every widget under it, including widgets added later
 * through ChildAdded, and hands each press in the top window to the handler as an action.
 */
#include "ui/key_watch.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace ui {

KeyWatch::KeyWatch(QWidget& top, Handler handler, FocusOf focusOf)
    : QObject(&top), top_(top), handler_(std::move(handler)), focusOf_(std::move(focusOf)) {
  watch(&top_);
}

void KeyWatch::watch(QObject* object) {
  // Only widgets get the filter; a non-widget object is skipped together with its children.
  if (!object->isWidgetType()) return;
  object->installEventFilter(this);
  for (QObject* child : object->children()) watch(child);
}

bool KeyWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ChildAdded) {
    watch(static_cast<QChildEvent*>(event)->child());
    return false;
  }
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  // A popup of a control, such as the jump box's menu, is a window of its own.
  if (widget->window() != top_.window()) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const KeyFocus focus = focusOf_ ? focusOf_(widget) : KeyFocus::Window;
  // The handler's result is the filter's, so true stops the key from reaching the widget.
  return handler_(keyAction(key->key(), key->modifiers(), focus), widget);
}

}  // namespace ui
