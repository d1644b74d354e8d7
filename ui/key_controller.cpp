#include "ui/key_controller.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>

#include "exam/session.h"
#include "ui/answer_card.h"
#include "ui/key_watch.h"
#include "ui/option_panel.h"
#include "ui/owner_drawn_button.h"

namespace ui {
namespace {

bool moves(KeyAction action) {
  using A = KeyAction;
  return action == A::Previous || action == A::Next || action == A::First || action == A::Last;
}

bool answers(KeyAction action) {
  return optionOf(action) != 0 || action == KeyAction::JudgeTrue || action == KeyAction::JudgeFalse;
}

}  // namespace

// The watch is the controller's, so that no key reaches a controller that is gone.
KeyController::KeyController(QWidget& window, const exam::Session& session,
                             const KeyControls& controls)
    : QObject(&window), session_(session), controls_(controls) {
  auto* watch = new KeyWatch(
      window, [this](KeyAction action, QWidget* focus) { return act(action, focus); },
      [this](QWidget* focus) { return focus == controls_.jumpBox ? KeyFocus::JumpBox : KeyFocus::Window; });
  watch->setParent(this);
}

// After a key has acted, the focus is on the question, so that the next key answers it: a key
// that moves, or an answer that moved on, puts it on the first option of the question now on
// show; an answer typed in the jump box leaves the box for the option it ticked; any other answer
// puts it on the option answered, so that a screen reader follows the answer.
bool KeyController::act(KeyAction action, QWidget* focus) {
  const std::int32_t before = session_.currentQuestion();
  const exam::OptionTicks ticked = session_.ticks();
  const bool taken = press(action, focus);
  const bool answer = answers(action);
  if (moves(action) || (answer && session_.currentQuestion() != before)) {
    controls_.options->focusFirst();
  } else if (answer && focus == controls_.jumpBox) {
    leaveJumpBox();
  } else if (answer && session_.state() == exam::State::Answering && session_.ticks() != ticked) {
    const int k = optionOf(action);
    controls_.options->focusOption(k != 0 ? k : action == KeyAction::JudgeTrue ? 1 : 2);
  }
  return taken;
}

// Each key works as the control it stands for: an option key clicks the option's radio or box,
// so that the group, the tick and the auto-advance are exactly a click's.
bool KeyController::press(KeyAction action, QWidget* focus) {
  using A = KeyAction;
  const bool answering = session_.state() == exam::State::Answering;
  if (const int k = optionOf(action)) {
    if (answering) controls_.options->clickOption(k);
    return true;
  }
  switch (action) {
    case A::None:
      return false;
    case A::JudgeTrue:
    case A::JudgeFalse:
      if (answering) controls_.options->clickJudgement(action == A::JudgeTrue);
      return true;
    case A::Previous:
      controls_.previous->click();
      return true;
    case A::Next:
      controls_.next->click();
      return true;
    case A::First:
    case A::Last: {
      const std::int32_t n = action == A::First ? 1 : session_.paperSize();
      if (n >= 1 && n <= session_.cardCount()) controls_.card->card(n)->click();
      return true;
    }
    // The arrow keys of a radio would click the next radio, answering (and maybe moving on)
    // while the candidate only looks through the options: here they move the focus alone.
    // Outside the options they keep their usual work.
    case A::PreviousOption:
      return controls_.options->moveFocus(focus, -1);
    case A::NextOption:
      return controls_.options->moveFocus(focus, 1);
    case A::ReadAloud:
      emit readAloudPressed();
      return true;
    case A::Star:
      emit starPressed();
      return true;
    case A::LeaveJumpBox:
      leaveJumpBox();
      return true;
    case A::ZoomIn:
    case A::ZoomOut:
    case A::ZoomReset:
      emit zoomPressed(action);
      return true;
    default:
      return false;
  }
}

// Back to the question: its ticked option, else its first option.
void KeyController::leaveJumpBox() {
  if (!controls_.options->focusAnswer(session_.ticks())) emit focusNextWanted();
}

}  // namespace ui
