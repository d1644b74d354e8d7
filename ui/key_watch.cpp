#include "ui/key_watch.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace ui {

KeyWatch::KeyWatch(QWidget& top, Handler handler) : QObject(&top), top_(top), handler_(std::move(handler)) {
  watch(&top_);
}

void KeyWatch::watch(QObject* object) {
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
  // A popup of a control is a window of its own.
  if (widget->window() != top_.window()) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  return handler_(keyAction(key->key(), key->modifiers(), KeyFocus::Window), widget);
}

}  // namespace ui
