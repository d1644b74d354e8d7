#pragma once
// What a window says to a screen reader of itself: the question it moved to, the verdict on an
// answer. Qt before 6.8 sends no announcement to AT-SPI, and Orca speaks only what the focus is
// on, a new name or description of the focus, and a notification as it shows. The announcer is
// such a notification: a widget too small to see whose name is the words, shown afresh each
// time, so that the reader speaks them wherever the focus is.

#include <QString>
#include <QWidget>

namespace ui {

class Announcer final : public QWidget {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* parent);

  // The words are said once the window's events of the moment are done, in place of any
  // announced in the same moment: of questions passed over quickly only the last is heard.
  void announce(const QString& words);
  // The words are said after those announced in the same moment, as one announcement: a
  // question and its verdict.
  void addToAnnouncement(const QString& words);
  // What was said last.
  const QString& said() const { return said_; }

 private:
  void sayPending();

  QString pending_;
  QString said_;
};

}  // namespace ui
