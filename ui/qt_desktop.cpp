#include "ui/qt_desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QUrl>

namespace ui {
namespace {

// What the desktop writes over a message box that names no caption of its own.
constexpr const char* kDefaultCaption = "错误";

QString titleOf(const std::string& caption) {
  return caption.empty() ? QString::fromUtf8(kDefaultCaption) : QString::fromStdString(caption);
}

void showBox(const std::string& text, const std::string& caption, bool selectable, QWidget* over,
             QMessageBox::Icon icon = QMessageBox::NoIcon) {
  const QString title = titleOf(caption);
  QMessageBox box(icon, title, QString::fromStdString(text), QMessageBox::Ok, over);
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

void QtDesktop::messageBox(const std::string& text, const std::string& caption, QWidget* over) {
  showBox(text, caption, false, over);
}

void QtDesktop::selectableMessageBox(const std::string& text, const std::string& caption) {
  showBox(text, caption, true, nullptr);
}

void QtDesktop::noticeBox(const std::string& text, const std::string& caption) {
  showBox(text, caption, false, nullptr, QMessageBox::Information);
}

bool QtDesktop::askToProceed(const std::string& text, const std::string& caption, const std::string& stay,
                             const std::string& proceed, QWidget* over) {
  const QString title = titleOf(caption);
  QMessageBox box(QMessageBox::Question, title, QString::fromStdString(text), QMessageBox::NoButton, over);
  box.setWindowModality(Qt::ApplicationModal);
  // One role for both, so that they stand in the order added, `stay` first, as 继续考试 does in the
  // box that offers a killed run's paper back; any button closes a message box, whatever its role.
  QPushButton* stayButton = box.addButton(QString::fromStdString(stay), QMessageBox::ActionRole);
  QPushButton* proceedButton = box.addButton(QString::fromStdString(proceed), QMessageBox::ActionRole);
  box.setDefaultButton(stayButton);
  box.setEscapeButton(stayButton);
  box.setAccessibleName(title);
  box.setAccessibleDescription(box.text());
  box.exec();
  return box.clickedButton() == proceedButton;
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
