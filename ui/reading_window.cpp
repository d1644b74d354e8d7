#include "ui/reading_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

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

}  // namespace ui
