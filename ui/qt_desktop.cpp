#include "ui/qt_desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <cstdio>

#include "exam/runtime_fatal.h"

namespace ui {
namespace {

// What the desktop writes over a message box that names no caption of its own.
constexpr const char* kDefaultCaption = "错误";

void showBox(const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::NoIcon,
                  caption.isEmpty() ? QString::fromUtf8(kDefaultCaption) : caption, text,
                  QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void fatalBox(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  if (QApplication::instance() != nullptr) showBox(QString::fromStdString(text), QString());
}

}  // namespace

void QtDesktop::messageBox(const std::string& text, const std::string& caption) {
  showBox(QString::fromStdString(text), QString::fromStdString(caption));
}

void QtDesktop::openAddress(const std::string& address) {
  QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

void installFatalMessageBox() { exam::setFatalReporter(&fatalBox); }

}  // namespace ui
