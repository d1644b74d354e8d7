/*
 * ExamWindow's review of an answered question: it reads the correct answer, explanation id and
 * type at the position, compares them with the stored answer, and sets the verdict, the correct
 * answer's text and the explanation link. onExplainClicked opens the address that showReview
 * stored in the link's tag.
 */
#include "bank/question_bank.h"
#include "ui/exam_window.h"
#include "exam/number_text.h"
#include "exam/review_rules.h"

namespace ui {

void ExamWindow::showReview(std::int32_t position) {
  records_.moveTo(position);
  std::int32_t answer = 0;
  std::int32_t explainId = 0;
  std::int32_t type = 0;
  records_.readInteger("answer", answer);
  records_.readInteger("explainid", explainId);
  records_.readInteger("type", type);
  // The stored answer is taken for exam_.currentQuestion, not for position.
  const exam::AnswerCode stored = exam_.answers[exam_.currentQuestion];

  const ControlRef verdict = named("答题状况");
  if (answer == stored) {
    form_.setCaption(verdict, "恭喜您，答对了");
    form_.setTextColour(verdict, kBlue);
  } else {
    form_.setCaption(verdict, "遗憾，您答错了");
    form_.setTextColour(verdict, kRed);
  }
  // Checked after the comparison so that no answer overrides the verdict in either case.
  if (stored == 0) {
    form_.setCaption(verdict, "您没有作答");
    form_.setTextColour(verdict, kRed);
  }

  const ControlRef correct = named("对错");
  if (type == bank::Judgement) {
    // A judgement answer of 1 shows 对; any other value shows 错.
    form_.setCaption(correct, answer == 1 ? "对" : "错");
  } else if (type == bank::SingleChoice || type == bank::MultipleChoice) {
    form_.setCaption(correct, exam::answerLetters(answer));
  }

  const ControlRef explain = named("查看题解");
  if (exam::explainLinkOffered(explainId, exam_.explainDate, clock_.now())) {
    // The address is kept in the control's tag, where onExplainClicked reads it.
    form_.setTag(explain, exam::explainAddress(explainBaseUrl_, explainId));
    form_.setVisible(explain, true);
  } else {
    form_.setVisible(explain, false);
  }
}

void ExamWindow::onExplainClicked() {
  desktop_.openAddress(form_.tag(named("查看题解")));
}

}  // namespace ui
