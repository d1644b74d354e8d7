#pragma once
// Stand-ins for the window, the message box and the clock around buildPaper.

#include <string>
#include <vector>

#include "bank/clock.h"
#include "bank/error_reporter.h"
#include "bank/paper_window.h"

namespace testbank {

class FakeWindow final : public bank::PaperWindow {
 public:
  void setWindowCaption(const std::string& caption) override { captions.push_back(caption); }
  void setWindowHeight(int height) override { windowHeights.push_back(height); }
  void setCardFrameHeight(int height) override { cardFrameHeights.push_back(height); }

  std::vector<std::string> captions;
  std::vector<int> windowHeights;
  std::vector<int> cardFrameHeights;
};

// Answers every message box at once and keeps its text.
class FakeReporter final : public bank::ErrorReporter {
 public:
  void showDatabaseError(const std::string& description) override {
    messages.push_back(description);
  }
  std::vector<std::string> messages;
};

class FakeClock final : public bank::Clock {
 public:
  double now() const override { return time; }
  double time = 46000.5;  // 9 December 2025, 12:00
};

}  // namespace testbank
