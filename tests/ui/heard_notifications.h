#pragma once
// What a screen reader is told of the notifications that show, in order: the name of each, as it
// starts to show. Qt sends AT-SPI a notification's showing on its Show event, which is what is
// caught here: an offscreen application has no platform accessibility to switch on, so Qt's own
// accessibility events are not sent in process (the real bus is walked under X instead).

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <string>
#include <vector>

namespace uitest {

class HeardNotifications final : public QObject {
 public:
  HeardNotifications() { QApplication::instance()->installEventFilter(this); }
  ~HeardNotifications() override { QApplication::instance()->removeEventFilter(this); }

  std::string last() const { return names.empty() ? std::string() : names.back(); }

  std::vector<std::string> names;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(watched);
    if (shown != nullptr && shown->role() == QAccessible::Notification) {
      names.push_back(shown->text(QAccessible::Name).toStdString());
    }
    return false;
  }
};

}  // namespace uitest
