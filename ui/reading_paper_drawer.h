#pragma once
// Draws papers under the reading window: a draw that has to read the bank file again (it changed
// on disk since the last read) can take seconds, and the candidate sees that the bank is being
// read and may give up, which stops the draw.

#include <chrono>

#include "bank/paper.h"

namespace ui {

class ReadingPaperDrawer final : public bank::PaperDrawer {
 public:
  // `drawer` must outlive this one; its draw() runs on a thread of its own.
  explicit ReadingPaperDrawer(bank::PaperDrawer& drawer,
                              std::chrono::milliseconds showAfter = std::chrono::milliseconds(500));

  // A draw the candidate gave up comes back as a PaperError of kind Stopped, even when the
  // paper arrived just as the window closed: the candidate asked for none.
  bank::DrawResult draw() override;
  void stopDrawing() override;

 private:
  bank::PaperDrawer& drawer_;
  std::chrono::milliseconds showAfter_;
};

}  // namespace ui
