/*
 * Makes the window's repeated controls by cloning hidden template controls, and switches which
 * controls show for the exam's state. buildCard lays cards out in a grid numbered from 1.
 * buildOptionControls makes four check boxes and four radio buttons, four letter buttons and two
 * judgement buttons. applyStateLayout shows the answering set or the review set, never both at
 * once.
 */
#include "exam/exam_state.h"
#include "ui/exam_window.h"
#include "exam/number_text.h"

namespace ui {
namespace {
constexpr std::int32_t kCardColumns = 25;
constexpr std::int32_t kShortPaper = 50;
}  // namespace

void ExamWindow::buildCard(std::int32_t recordCount) {
  // Exactly 50 records gives 2 rows (cards 1 to 50); any other count gives 4 rows, 100 cards, so
  // cardButtons must hold indices up to 100.
  const std::int32_t rows = recordCount == kShortPaper ? 2 : 4;
  const ControlRef cardTemplate = named("超级按钮1");
  for (std::int32_t r = 1; r <= rows; ++r) {
    for (std::int32_t c = 1; c <= kCardColumns; ++c) {
      // Cards are numbered row by row: row 2, column 3 gives n = 28, placed at left 68 and top 42
      // inside the card frame.
      const std::int32_t n = kCardColumns * (r - 1) + c;
      const ControlRef card = form_.clone(cardTemplate);
      form_.setLeft(card, 31 * c - 25);
      form_.setTop(card, 30 * r - 18);
      form_.setVisible(card, true);
      form_.setCaption(card, exam::decimalText(n));
      // The tag carries the same number as the caption, so a click handler can tell the cards
      // apart by it.
      form_.setTag(card, exam::decimalText(n));
      cardButtons[n] = card;
    }
  }
}

void ExamWindow::buildOptionControls() {
  const ControlRef checkTemplate = named("选择框1");
  const ControlRef radioTemplate = named("单选框1");
  for (std::int32_t k = 1; k <= 4; ++k) {
    optionChecks[k] = form_.clone(checkTemplate);
    form_.setLeft(optionChecks[k], 30);
    // The check box and radio button of an option share one place; k = 1 sits at top 100 and k = 4
    // at top 220.
    form_.setTop(optionChecks[k], 40 * k + 60);
    form_.setVisible(optionChecks[k], true);
    optionRadios[k] = form_.clone(radioTemplate);
    form_.setLeft(optionRadios[k], 30);
    form_.setTop(optionRadios[k], 40 * k + 60);
    form_.setVisible(optionRadios[k], true);
  }
  // Only the radio buttons are tagged, with 1 to 4.
  for (std::int32_t k = 1; k <= 4; ++k) form_.setTag(optionRadios[k], exam::decimalText(k));

  const ControlRef letterTemplate = named("按钮ABCD");
  // The lefts step by 45 pixels from 16.
  constexpr int kLetterLefts[] = {16, 61, 106, 151};
  constexpr const char* kLetters[] = {"A", "B", "C", "D"};
  for (std::int32_t k = 1; k <= 4; ++k) {
    letterButtons[k] = form_.clone(letterTemplate);
    form_.setLeft(letterButtons[k], kLetterLefts[k - 1]);
    form_.setTop(letterButtons[k], 300);
    form_.setVisible(letterButtons[k], true);
    form_.setCaption(letterButtons[k], kLetters[k - 1]);
  }

  const ControlRef judgeTemplate = named("按钮正确");
  constexpr int kJudgeLefts[] = {16, 106};
  constexpr const char* kJudgements[] = {"正确", "错误"};
  for (std::int32_t k = 1; k <= 2; ++k) {
    judgeButtons[k] = form_.clone(judgeTemplate);
    form_.setLeft(judgeButtons[k], kJudgeLefts[k - 1]);
    form_.setTop(judgeButtons[k], 300);
    form_.setVisible(judgeButtons[k], true);
    form_.setCaption(judgeButtons[k], kJudgements[k - 1]);
  }
}

void ExamWindow::applyStateLayout() {
  const bool answering = exam_.examState == exam::Answering;
  // Controls for answering; the loop below shows the review controls only when these are hidden.
  for (const char* name : {"标签2", "编辑框1", "标签3", "自动下一题", "交卷"}) {
    form_.setVisible(named(name), answering);
  }
  for (const char* name : {"本次得分", "重新出卷", "答题状况", "正确答案", "对错", "查看题解"}) {
    form_.setVisible(named(name), !answering);
  }
}

}  // namespace ui
