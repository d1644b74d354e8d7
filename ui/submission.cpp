#include "bank/ole_date.h"
#include "exam/exam_state.h"
#include "exam/texts.h"
#include "exam/scoring.h"
#include "ui/exam_window.h"

namespace ui {
namespace {

constexpr int kClockPeriodMs = 1000;
// A new paper's time limit when the bank names no subject that sets its own.
constexpr std::int64_t kNewPaperSeconds = 30 * 60;

}  // namespace

// The card is coloured up to the subject's question count. A km1 bank too small for its paper
// can draw exactly 50 questions, whose card has two rows: numbers without a button are skipped.
void ExamWindow::onSubmitClicked() {
  const std::int32_t count = exam::questionCount(exam_);
  const std::int32_t score = exam::scorePaper(exam_, records_);
  form_.setCaption(named("本次得分"), exam::scoreLabelText(score));
  desktop_.messageBox(exam::resultMessage(score), exam::kResultCaption);

  exam_.examState = exam::Reviewing;
  applyStateLayout();
  form_.setPeriod(named("时钟1"), 0);

  for (std::int32_t n = 1; n <= count; ++n) {
    records_.moveTo(n - 1);
    exam::AnswerCode answer = 0;
    records_.readInteger("answer", answer);
    const ControlRef card = cardButtons[n];
    if (card.empty()) continue;
    setCardLook(card, answer == exam_.answers[n] ? CardLook::Right : CardLook::Wrong);
  }

  // selectCardButton gives the card on show the look of its state before highlighting card 1,
  // which also covers a card beyond the question count (a short paper's card can be clicked
  // past its end) that the loop above left highlighted.
  showQuestion(0);
  selectCardButton(cardButtons[1]);
  showReview(0);
}

void ExamWindow::onNewPaperClicked() {
  const std::int32_t count = exam::questionCount(exam_);
  exam_.examEndTime = bank::addSeconds(clock_.now(), kNewPaperSeconds);
  paperBuilder_.buildPaper();

  for (std::int32_t n = 1; n <= count; ++n) {
    exam_.answers[n] = 0;
    const ControlRef card = cardButtons[n];
    if (!card.empty()) setCardLook(card, CardLook::Unanswered);
  }

  form_.setPeriod(named("时钟1"), kClockPeriodMs);
  exam_.examState = exam::Answering;
  applyStateLayout();
  showQuestion(0);
  selectCardButton(cardButtons[1]);
}

}  // namespace ui
