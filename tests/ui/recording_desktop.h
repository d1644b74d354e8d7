#pragma once
// A desktop that answers every message box at once and remembers what it was asked.

#include <string>
#include <vector>

#include "ui/desktop.h"

namespace uitest {

class RecordingDesktop final : public ui::Desktop {
 public:
  struct Box {
    std::string text;
    std::string caption;
    bool selectable = false;
  };

  void messageBox(const std::string& text, const std::string& caption) override {
    boxes.push_back({text, caption});
  }
  void selectableMessageBox(const std::string& text, const std::string& caption) override {
    boxes.push_back({text, caption, true});
  }
  bool openAddress(const std::string& address) override {
    addresses.push_back(address);
    return opens;
  }

  std::vector<Box> boxes;
  std::vector<std::string> addresses;
  bool opens = true;  // whether the desktop opens the addresses it is given
};

}  // namespace uitest
