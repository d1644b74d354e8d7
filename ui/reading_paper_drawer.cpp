/*
 * Wraps another PaperDrawer so that its draw runs under the reading window, and turns a draw given
 * up into a Stopped error.
 */
#include "ui/reading_paper_drawer.h"

#include "ui/reading_window.h"

namespace ui {

ReadingPaperDrawer::ReadingPaperDrawer(bank::PaperDrawer& drawer, std::chrono::milliseconds showAfter)
    : drawer_(drawer), showAfter_(showAfter) {}

bank::DrawResult ReadingPaperDrawer::draw() {
  bank::DrawResult drawn;
  // A true result is taken as a draw that finished. Otherwise the stop callback has asked the
  // inner drawer to stop.
  if (runWhileReading([&] { drawn = drawer_.draw(); }, [&] { drawer_.stopDrawing(); }, showAfter_)) return drawn;
  bank::DrawResult stopped;
  // Keeps the file the inner draw's error named, if it had one. The paper drawn, if any, is
  // dropped.
  stopped.error = bank::PaperError{bank::PaperError::Kind::Stopped, drawn.error ? drawn.error->file : std::string(),
                                   "The candidate stopped the reading of the bank."};
  return stopped;
}

void ReadingPaperDrawer::stopDrawing() { drawer_.stopDrawing(); }

}  // namespace ui
