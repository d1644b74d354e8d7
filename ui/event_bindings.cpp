/*
 * Connects the window's Created event and the events of named template controls to ExamWindow
 * handlers, through the form's bind.
 */
#include "ui/exam_window.h"

namespace ui {

// Every event of the template reaches its handler here; clones reach their template's.
void ExamWindow::bindEvents() {
  // Looks the control up by name and wraps the member-function pointer in a lambda capturing this,
  // so that each handler runs on this window.
  const auto on = [this](std::string_view control, Event event, void (ExamWindow::*handler)()) {
    form_.bind(named(control), event, [this, handler] { (this->*handler)(); });
  };
  // Created is bound on the window itself, not on a named control.
  form_.bind(form_.window(), Event::Created, [this] { onWindowCreated(); });
  on("查看题解", Event::Clicked, &ExamWindow::onExplainClicked);
  on("上一题", Event::Clicked, &ExamWindow::onPrevClicked);
  on("下一题", Event::Clicked, &ExamWindow::onNextClicked);
  on("编辑框1", Event::TextChanged, &ExamWindow::onJumpTextChanged);
  on("超级按钮1", Event::Clicked, &ExamWindow::onCardClicked);
  on("单选框1", Event::Clicked, &ExamWindow::onRadioClicked);
  on("选择框1", Event::Clicked, &ExamWindow::onCheckClicked);
  on("按钮ABCD", Event::Clicked, &ExamWindow::onLetterClicked);
  on("按钮正确", Event::Clicked, &ExamWindow::onJudgeClicked);
  on("时钟1", Event::Tick, &ExamWindow::onClockTick);
  on("交卷", Event::Clicked, &ExamWindow::onSubmitClicked);
  on("重新出卷", Event::Clicked, &ExamWindow::onNewPaperClicked);
}

}  // namespace ui
