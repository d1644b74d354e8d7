#pragma once
// Reading a bank usually takes a blink, but a large or damaged one can keep the import helper
// busy for seconds. Meanwhile the candidate sees a small window that says the bank is being read
// and can close it to give up (see AsyncPaperDrawer).

#include <QDialog>

class QLabel;

namespace ui {

// "正在读取题库…" over a busy bar; closing it (or Escape) rejects it.
class ReadingWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit ReadingWindow(QWidget* parent = nullptr);

  QString text() const;

 private:
  QLabel* label_;
};

}  // namespace ui
