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
  // Answers with `proceeds`, and remembers the box and its buttons.
  bool askToProceed(const std::string& text, const std::string& caption, const std::string& stay,
                    const std::string& proceed) override {
    questions.push_back({text, caption, stay, proceed});
    return proceeds;
  }
  void openAddress(const std::string& address) override { addresses.push_back(address); }

  struct Question {
    std::string text;
    std::string caption;
    std::string stay;
    std::string proceed;
  };

  std::vector<Box> boxes;
  std::vector<Question> questions;
  bool proceeds = false;
  std::vector<std::string> addresses;
};

}  // namespace uitest
