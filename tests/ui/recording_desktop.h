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
  };

  void messageBox(const std::string& text, const std::string& caption) override {
    boxes.push_back({text, caption});
  }
  void openAddress(const std::string& address) override { addresses.push_back(address); }

  std::vector<Box> boxes;
  std::vector<std::string> addresses;
};

}  // namespace uitest
