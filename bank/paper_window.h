#pragma once
#include <string>

namespace bank {

// What the paper builder does to the window 考试: its caption, and for a 50-question paper the
// heights of the window and of the card frame 分组框1.
class PaperWindow {
 public:
  virtual ~PaperWindow() = default;
  virtual void setWindowCaption(const std::string& caption) = 0;
  virtual void setWindowHeight(int height) = 0;
  virtual void setCardFrameHeight(int height) = 0;
};

}  // namespace bank
