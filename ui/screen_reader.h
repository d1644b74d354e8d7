#pragma once
// What the window does for screen readers beyond Qt's own accessibility.

#include <QLabel>
#include <QString>

namespace ui {

// A label whose text changes too often to be announced: a screen reader that asks for its name
// gets the spoken name of the moment, and no change of the text is sent to the reader.
class QuietLabel final : public QLabel {
  Q_OBJECT

 public:
  // fixedName is what the label is called while it has no spoken name yet ("剩余时间").
  QuietLabel(QWidget* parent, const QString& fixedName);

  // The name a screen reader gets from now on, without telling it of the change.
  void setSpokenName(const QString& name) { spokenName_ = name; }
  const QString& spokenName() const { return spokenName_; }

 private:
  QString spokenName_;
};

// A label whose words the control beside it already says in its own name, as 正确答案： before
// the correct answer, which a reader hears as "正确答案：错": screen readers pass the label over,
// so that the words are heard once.
class EchoedLabel final : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;
};

// Lets screen readers see the window's own widgets as what they are. Runs once per program;
// later calls do nothing.
void installAccessibleInterfaces();

}  // namespace ui
