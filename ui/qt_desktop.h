#pragma once
#include "ui/desktop.h"

namespace ui {

// The desktop through Qt: QMessageBox and QDesktopServices.
class QtDesktop final : public Desktop {
 public:
  void messageBox(const std::string& text, const std::string& caption, QWidget* over = nullptr) override;
  void selectableMessageBox(const std::string& text, const std::string& caption) override;
  void noticeBox(const std::string& text, const std::string& caption) override;
  bool askToProceed(const std::string& text, const std::string& caption, const std::string& stay,
                    const std::string& proceed, QWidget* over = nullptr) override;
  bool openAddress(const std::string& address) override;
};

// Qt's own texts (the buttons of a message box, an edit box's menu) in simplified Chinese, the
// window's language, whatever the desktop's locale. Needs a QApplication; returns false when
// Qt's Chinese translations are not installed, and Qt then speaks English.
bool installChineseTranslations();

}  // namespace ui
