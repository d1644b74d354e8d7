#pragma once
// The exam's keys (ui/key_map.h) at work in one window: a key pressed anywhere in the window does
// what the control it stands for does, and the key does nothing else.
//
// The keys are seen before the control with the focus handles them (ui/key_watch.h): a radio
// button would otherwise take the arrow keys for moving between the radios.

#include <QObject>

#include "ui/key_map.h"

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace exam {
class Session;
}

namespace ui {

class AnswerCard;
class OptionPanel;

// The window's controls that a key presses.
struct KeyControls {
  QAbstractButton* previous;
  QAbstractButton* next;
  QLineEdit* jumpBox;  // keeps the keys it edits with
  OptionPanel* options;
  AnswerCard* card;
};

class KeyController final : public QObject {
  Q_OBJECT

 public:
  // Watches the window and every widget in it from now on. The session and the controls must
  // outlive the controller's use.
  KeyController(QWidget& window, const exam::Session& session, const KeyControls& controls);

 signals:
  // What the window does itself: R, and Ctrl with plus, minus or 0.
  void readAloudPressed();
  // S: the star of the question on show (in review).
  void starPressed();
  void zoomPressed(ui::KeyAction action);
  // Escape left the jump box while no option shows: the focus goes on to the next control.
  void focusNextWanted();

 private:
  // Whether the key was taken; false leaves it to the control with the focus.
  bool act(KeyAction action, QWidget* focus);
  bool press(KeyAction action, QWidget* focus);
  void leaveJumpBox();

  const exam::Session& session_;
  KeyControls controls_;
};

}  // namespace ui
