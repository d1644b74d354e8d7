#include "ui/reading_window.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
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

bool runWhileReading(const std::function<void()>& work, const std::function<void()>& cancel,
                     std::chrono::milliseconds showAfter) {
  QEventLoop loop;
  ReadingWindow window;
  bool ended = false;
  bool cancelled = false;
  QObject::connect(&window, &QDialog::rejected, &loop, [&] {
    if (ended || cancelled) return;
    cancelled = true;
    cancel();
  });
  QTimer::singleShot(showAfter, &window, [&] {
    if (!ended) window.show();
  });
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    QMetaObject::invokeMethod(&loop, [&] { loop.quit(); }, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  ended = true;
  if (failure) std::rethrow_exception(failure);
  return !cancelled;
}

}  // namespace ui
