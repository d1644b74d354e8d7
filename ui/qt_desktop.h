#pragma once
#include "ui/desktop.h"

namespace ui {

// The desktop through Qt: QMessageBox and QDesktopServices.
class QtDesktop final : public Desktop {
 public:
  void messageBox(const std::string& text, const std::string& caption) override;
  void openAddress(const std::string& address) override;
};

// Installs the runtime's fatal error box: the text on stderr and in a modal message box, after
// which the runtime ends the process.
void installFatalMessageBox();

}  // namespace ui
