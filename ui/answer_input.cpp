#include <string>
#include <string_view>

#include "bank/question_bank.h"
#include "exam/exam_state.h"
#include "ui/exam_window.h"
#include "exam/number_text.h"

namespace ui {
namespace {

constexpr std::string_view kTrueCaption = "正确";

// The option a letter button stands for: "A" to "D" give 1 to 4.
std::int32_t optionOfLetter(const std::string& caption) {
  static constexpr std::string_view kLetters[] = {"A", "B", "C", "D"};
  for (std::int32_t k = 1; k <= 4; ++k) {
    if (caption == kLetters[k - 1]) return k;
  }
  return 0;
}

// A multiple-choice answer is rebuilt from all four boxes, whichever was clicked, so that the
// stored code always has the ticked options' digits in ascending order.
void storeTickedOptions(ExamWindow& window) {
  std::string digits;
  for (std::int32_t k = 1; k <= 4; ++k) {
    if (window.form().checked(window.optionChecks[k])) digits += static_cast<char>('0' + k);
  }
  window.exam().answers[window.exam().currentQuestion] = exam::readInteger(digits);
}

// After a single answer the next question comes up when the candidate asked for it. Its options
// come up cleared even when it was answered before: only navigation puts stored answers back.
void advanceAfterSingleAnswer(ExamWindow& window) {
  if (!window.form().checked(window.named("自动下一题"))) return;
  const std::int32_t current = window.exam().currentQuestion;
  if (current >= window.paper().recordCount()) return;
  window.selectCardButton(window.cardButtons[current + 1]);
  window.showQuestion(window.exam().currentQuestion - 1);
}

bool answering(const ExamWindow& window) { return window.exam().examState == exam::Answering; }

}  // namespace

void ExamWindow::onRadioClicked() {
  if (!answering(*this)) return;
  const ControlRef radio = form_.eventSource(ControlKind::RadioButton);
  exam_.answers[exam_.currentQuestion] = exam::readInteger(form_.tag(radio));
  advanceAfterSingleAnswer(*this);
}

void ExamWindow::onJudgeClicked() {
  if (!answering(*this)) return;
  const ControlRef button = form_.eventSource(ControlKind::PushButton);
  if (form_.caption(button) == kTrueCaption) {
    form_.setChecked(optionRadios[1], true);
    form_.setChecked(optionRadios[2], false);
    exam_.answers[exam_.currentQuestion] = 1;
  } else {
    form_.setChecked(optionRadios[1], false);
    form_.setChecked(optionRadios[2], true);
    exam_.answers[exam_.currentQuestion] = 2;
  }
  advanceAfterSingleAnswer(*this);
}

void ExamWindow::onCheckClicked() {
  if (!answering(*this)) return;
  form_.eventSource(ControlKind::CheckBox);
  storeTickedOptions(*this);
}

void ExamWindow::onLetterClicked() {
  if (!answering(*this)) return;
  const ControlRef button = form_.eventSource(ControlKind::PushButton);
  const std::int32_t k = optionOfLetter(form_.caption(button));
  if (exam_.currentType == bank::SingleChoice) {
    for (std::int32_t j = 1; j <= 4; ++j) form_.setChecked(optionRadios[j], j == k);
    exam_.answers[exam_.currentQuestion] = k;
    advanceAfterSingleAnswer(*this);
    return;
  }
  const ControlRef box = optionChecks[k];
  form_.setChecked(box, !form_.checked(box));
  storeTickedOptions(*this);
}

}  // namespace ui
