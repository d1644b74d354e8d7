#pragma once
// Stand-ins for the message box and the clock.

#include <string>
#include <vector>

#include "bank/clock.h"
#include "bank/error_reporter.h"

namespace testbank {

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
