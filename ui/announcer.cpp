#include "ui/announcer.h"

#include <QTimer>
#include <utility>

namespace ui {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("announcer"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // A reader speaks only what shows, and a widget of no size may count as not showing.
  setGeometry(0, 0, 1, 1);
  hide();
}

void Announcer::announce(const QString& words) {
  if (pending_.isEmpty() && !words.isEmpty()) QTimer::singleShot(0, this, [this] { sayPending(); });
  pending_ = words;
}

void Announcer::addToAnnouncement(const QString& words) {
  if (words.isEmpty()) return;
  if (pending_.isEmpty()) {
    announce(words);
  } else {
    pending_ += QString::fromUtf8("　") + words;
  }
}

// Shown anew: the reader hears a notification as it starts to show, not while it stays shown.
void Announcer::sayPending() {
  if (pending_.isEmpty()) return;
  said_ = std::exchange(pending_, QString());
  hide();
  setAccessibleName(said_);
  show();
  raise();
}

}  // namespace ui
