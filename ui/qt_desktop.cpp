#include "ui/qt_desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <QUrl>

namespace ui {
namespace {

// What the desktop writes over a message box that names no caption of its own.
constexpr const char* kDefaultCaption = "错误";


void showBox(const std::string& text, const std::string& caption, bool selectable) {
  const QString title = caption.empty() ? QString::fromUtf8(kDefaultCaption)
                                        : QString::fromStdString(caption);
  QMessageBox box(QMessageBox::NoIcon, title, QString::fromStdString(text), QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  if (selectable) {
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  }
  // A screen reader announces the box by its caption and reads the message as what it says.
  box.setAccessibleName(title);
  box.setAccessibleDescription(box.text());
  box.exec();
}

}  // namespace

void QtDesktop::messageBox(const std::string& text, const std::string& caption) {
  showBox(text, caption, false);
}

void QtDesktop::selectableMessageBox(const std::string& text, const std::string& caption) {
  showBox(text, caption, true);
}

bool QtDesktop::openAddress(const std::string& address) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

bool installChineseTranslations() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace ui
