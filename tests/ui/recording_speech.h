#pragma once
// A speech that speaks nothing and remembers what it was asked to say. It stays Speaking until
// it is stopped or the test finishes the text, as a real engine does while it reads.

#include <string>
#include <vector>

#include "ui/speech.h"

namespace uitest {

class RecordingSpeech final : public ui::Speech {
 public:
  void speak(const std::string& text) override {
    if (!availability_.available) return;
    spoken.push_back(text);
    state_ = State::Speaking;
    changed();
  }
  void stop() override {
    if (state_ == State::Idle) return;
    state_ = State::Idle;
    changed();
  }
  State state() const override { return state_; }
  Availability availability() const override { return availability_; }

  // As the engine reports the end of the text.
  void finish() {
    state_ = State::Idle;
    changed();
  }
  void setAvailability(Availability availability) {
    availability_ = std::move(availability);
    changed();
  }

  std::vector<std::string> spoken;

 private:
  State state_ = State::Idle;
  Availability availability_{true, {}};
};

}  // namespace uitest
