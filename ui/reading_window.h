#pragma once
// Reading a bank usually takes a blink, but a large or damaged one can keep the import helper
// busy for seconds. Meanwhile the candidate sees a small window that says the bank is being read
// and can close it to give up.

#include <QDialog>
#include <chrono>
#include <functional>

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

// Runs `work` on a thread of its own while this thread's events go on. When the work takes
// longer than `showAfter`, a ReadingWindow appears; closing it calls `cancel` (from this thread),
// which must make the work end soon; so does the application quitting meanwhile. Until the window
// shows, the candidate's input waits. Returns once the work has ended: true when it ran to its
// end, false when it was cancelled. An exception from the work is rethrown here.
bool runWhileReading(const std::function<void()>& work, const std::function<void()>& cancel,
                     std::chrono::milliseconds showAfter = std::chrono::milliseconds(500));

}  // namespace ui
