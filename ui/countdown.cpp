#include "exam/countdown_text.h"
#include "ui/exam_window.h"

namespace ui {

// The time left is worked out afresh from the clock on every tick, so late or lost ticks never
// make the display drift, and a clock set forward or back shows at the next tick.
void ExamWindow::onClockTick() {
  form_.setCaption(named("标签时间"), exam::countdownText(exam::secondsLeft(exam_.examEndTime, clock_.now())));
}

}  // namespace ui
