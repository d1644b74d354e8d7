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
    bool notice = false;
    QWidget* over = nullptr;  // the window the box opens over; none for the desktop's middle
  };

  void messageBox(const std::string& text, const std::string& caption, QWidget* over = nullptr) override {
    boxes.push_back({text, caption, false, false, over});
  }
  void selectableMessageBox(const std::string& text, const std::string& caption) override {
    boxes.push_back({text, caption, true});
  }
  void noticeBox(const std::string& text, const std::string& caption) override {
    boxes.push_back({text, caption, false, true});
  }
  // Answers with `proceeds`, and remembers the box and its buttons.
  bool askToProceed(const std::string& text, const std::string& caption, const std::string& stay,
                    const std::string& proceed, QWidget* over = nullptr) override {
    questions.push_back({text, caption, stay, proceed, over});
    return proceeds;
  }
  bool openAddress(const std::string& address) override {
    addresses.push_back(address);
    return opens;
  }

  struct Question {
    std::string text;
    std::string caption;
    std::string stay;
    std::string proceed;
    QWidget* over = nullptr;
  };

  std::vector<Box> boxes;
  std::vector<Question> questions;
  bool proceeds = false;
  std::vector<std::string> addresses;
  bool opens = true;  // whether the desktop opens the addresses it is given
};

}  // namespace uitest
