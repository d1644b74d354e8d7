#include "exam/exam_state.h"
#include "ui/exam_window.h"
#include "exam/number_text.h"

namespace ui {

void ExamWindow::setCardLook(ControlRef card, CardLook look) {
  const CardColours colours = cardColours(look);
  form_.setStandardColours(card, false);
  form_.setBold(card, colours.bold);
  form_.setNormalTextColour(card, colours.text);
  form_.setNormalBackgroundColour(card, colours.background);
}

void ExamWindow::selectCardButton(ControlRef card) {
  const std::int32_t n = exam::readInteger(form_.tag(card));
  const std::int32_t current = exam_.currentQuestion;
  if (current != 0) {
    const exam::AnswerCode stored = exam_.answers[current];
    CardLook look = CardLook::Unanswered;
    if (exam_.examState == exam::Answering) {
      look = stored != 0 ? CardLook::Answered : CardLook::Unanswered;
    } else {
      records_.moveTo(current - 1);
      std::int32_t answer = 0;
      records_.readInteger("answer", answer);
      look = answer == stored ? CardLook::Right : CardLook::Wrong;
    }
    setCardLook(cardButtons[current], look);
  }
  setCardLook(card, CardLook::Current);
  exam_.currentQuestion = n;
}

void ExamWindow::navigationTail(std::int32_t number) {
  restoreAnswer(number);
  if (exam_.examState == exam::Reviewing) showReview(number - 1);
}

void ExamWindow::onCardClicked() {
  const ControlRef card = form_.eventSource(ControlKind::OwnerDrawnButton);
  const std::int32_t n = exam::readInteger(form_.caption(card));
  showQuestion(n - 1);
  selectCardButton(card);
  exam_.currentQuestion = exam::readInteger(form_.caption(card));
  navigationTail(n);
}

void ExamWindow::onPrevClicked() {
  const std::int32_t current = exam_.currentQuestion;
  if (current <= 1 || current > records_.recordCount()) return;
  selectCardButton(cardButtons[current - 1]);
  showQuestion(exam_.currentQuestion - 1);
  navigationTail(exam_.currentQuestion);
}

void ExamWindow::onNextClicked() {
  const std::int32_t current = exam_.currentQuestion;
  if (current <= 0 || current >= records_.recordCount()) return;
  selectCardButton(cardButtons[current + 1]);
  showQuestion(exam_.currentQuestion - 1);
  navigationTail(exam_.currentQuestion);
}

void ExamWindow::onJumpTextChanged() {
  const std::int32_t n = exam::readInteger(form_.text(named("编辑框1")));
  if (n < 1 || n > records_.recordCount()) return;
  selectCardButton(cardButtons[n]);
  showQuestion(n - 1);
  exam_.currentQuestion = n;
  navigationTail(n);
}

}  // namespace ui
