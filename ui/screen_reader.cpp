#include "ui/screen_reader.h"

#include <QAccessibleWidget>

#include "ui/announcer.h"

namespace ui {
namespace {

class QuietLabelInterface final : public QAccessibleWidget {
 public:
  explicit QuietLabelInterface(QuietLabel* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const auto* label = static_cast<const QuietLabel*>(widget());
      if (!label->spokenName().isEmpty()) return label->spokenName();
    }
    return QAccessibleWidget::text(t);
  }
};

// Shown on the screen, but not to a reader: AT-SPI readers skip what is not showing.
class EchoedLabelInterface final : public QAccessibleWidget {
 public:
  explicit EchoedLabelInterface(EchoedLabel* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.invisible = true;
    return s;
  }
};

// A notification: Orca speaks its name as it starts to show.
class AnnouncerInterface final : public QAccessibleWidget {
 public:
  explicit AnnouncerInterface(Announcer* announcer)
      : QAccessibleWidget(announcer, QAccessible::Notification) {}
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
  if (className == QLatin1String(QuietLabel::staticMetaObject.className())) {
    return new QuietLabelInterface(static_cast<QuietLabel*>(object));
  }
  if (className == QLatin1String(EchoedLabel::staticMetaObject.className())) {
    return new EchoedLabelInterface(static_cast<EchoedLabel*>(object));
  }
  if (className == QLatin1String(Announcer::staticMetaObject.className())) {
    return new AnnouncerInterface(static_cast<Announcer*>(object));
  }
  return nullptr;
}

}  // namespace

QuietLabel::QuietLabel(QWidget* parent, const QString& fixedName) : QLabel(parent) {
  // A label without a name of its own tells the reader of every new text.
  setAccessibleName(fixedName);
}

void installAccessibleInterfaces() { QAccessible::installFactory(&interfaceFor); }

}  // namespace ui
