#pragma once
// Reading text aloud, as the window needs it: speak, stop, whether it is speaking, and whether
// it can speak at all with the reason why not. The program uses QtSpeech; tests record instead.

#include <functional>
#include <string>

namespace ui {

class Speech {
 public:
  enum class State { Idle, Speaking };
  struct Availability {
    bool available = false;
    std::string reason;  // Chinese, for the read-aloud button's tooltip; empty when available
  };

  virtual ~Speech() = default;

  // Replaces whatever is being spoken. Does nothing while the speech is not available.
  virtual void speak(const std::string& text) = 0;
  // Returns at once; the speech is Idle afterwards whatever the engine still does.
  virtual void stop() = 0;
  virtual State state() const = 0;
  virtual Availability availability() const = 0;

  // Runs on the window's thread after the state or the availability has changed.
  void onChange(std::function<void()> listener) { listener_ = std::move(listener); }

 protected:
  void changed() {
    if (listener_) listener_();
  }

 private:
  std::function<void()> listener_;
};

}  // namespace ui
