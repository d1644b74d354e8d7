/*
 * Prepares a newly created window: builds the paper, card and options, starts the one-second
 * clock, then shows the first question for answering.
 */
#include "exam/exam_state.h"
#include "ui/exam_window.h"

namespace ui {

void ExamWindow::onWindowCreated() {
  paperBuilder_.buildPaper();
  buildCard(records_.recordCount());
  selectCardButton(cardButtons[1]);
  buildOptionControls();
  form_.setPeriod(named("时钟1"), 1000);
  exam_.examState = exam::Answering;
  applyStateLayout();
  showQuestion(0);
  exam_.currentQuestion = 1;
}

}  // namespace ui
