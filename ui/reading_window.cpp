#include "ui/reading_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <exception>
#include <thread>

namespace ui {

ReadingWindow::ReadingWindow(QWidget* parent) : QDialog(parent), label_(new QLabel(QStringLiteral("正在读取题库…"))) {
  setWindowTitle(label_->text());
  setWindowModality(Qt::ApplicationModal);
  auto* busy = new QProgressBar;
  busy->setRange(0, 0);  // no end known: Qt draws a bar that keeps moving
  busy->setTextVisible(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(busy);
  setMinimumWidth(260);
}

QString ReadingWindow::text() const { return label_->text(); }

// The caller is in the middle of something (a new paper, say), so the candidate's clicks and keys
// wait until the work has ended; once the window shows, its modality keeps them off other windows
// and only the window itself takes them.
bool runWhileReading(const std::function<void()>& work, const std::function<void()>& cancel,
                     std::chrono::milliseconds showAfter) {
  QEventLoop loop;
  ReadingWindow window(QApplication::activeWindow());
  bool cancelled = false;
  QObject::connect(&window, &QDialog::rejected, &loop, [&] {
    if (cancelled) return;
    cancelled = true;
    cancel();
  });
  QTimer::singleShot(showAfter, &loop, [&] { loop.exit(1); });
  std::exception_ptr failure;
  std::atomic<bool> worked = false;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    worked = true;
    QMetaObject::invokeMethod(&loop, [&] { loop.exit(0); }, Qt::QueuedConnection);
  });
  if (loop.exec(QEventLoop::ExcludeUserInputEvents) != 0 && !worked) {
    window.show();
    loop.exec();
  }
  // The loop also ends when the application quits (its last window was closed): the work is
  // not waited for then.
  if (!worked && !cancelled) {
    cancelled = true;
    cancel();
  }
  worker.join();
  if (failure) std::rethrow_exception(failure);
  return !cancelled;
}

}  // namespace ui
