/*
 * Tests the keyboard map as pure functions, with no window: keyAction turns a key, its modifiers
 * and where the focus is into one KeyAction. optionOf and optionAction convert between the option
 * actions and the option numbers 1 to 4. keyNames spells the keys of an action for display, and
 * keyHints and tabHint build tooltip text from those spellings. Each expectation is a literal
 * table row or string, so a changed mapping shows up as one failing row.
 */
#include "ui/key_map.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// Short names keep each table row on one line; rows combine them with | to test keys pressed with
// more than one modifier.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

// One key with its modifiers and its expected action in each focus, so a single row pins both
// sides of the map.
struct Case {
  int key;
  Qt::KeyboardModifiers modifiers;
  KeyAction window;   // outside the jump box
  KeyAction jumpBox;  // inside it
};

TEST(KeyMap, EveryKeyDoesItsActionOutsideTheJumpBoxAndLeavesTheBoxItsDigitsAndEditingKeys) {
  using A = KeyAction;
  // A letter answers in both focuses, while its digit, such as Key_1, gives Option1 in the window
  // but None in the box, whose number it edits. Escape and Return only leave the box there. Shift
  // leaves A an answer, but Ctrl turns it into nothing.
  const Case cases[] = {
      {Qt::Key_A, kNone, A::Option1, A::Option1},
      {Qt::Key_B, kNone, A::Option2, A::Option2},
      {Qt::Key_C, kNone, A::Option3, A::Option3},
      {Qt::Key_D, kNone, A::Option4, A::Option4},
      {Qt::Key_A, kShift, A::Option1, A::Option1},
      {Qt::Key_1, kNone, A::Option1, A::None},
      {Qt::Key_2, kNone, A::Option2, A::None},
      {Qt::Key_3, kNone, A::Option3, A::None},
      {Qt::Key_4, kNone, A::Option4, A::None},
      {Qt::Key_4, kKeypad, A::Option4, A::None},
      {Qt::Key_5, kNone, A::None, A::None},
      {Qt::Key_0, kNone, A::None, A::None},
      {Qt::Key_E, kNone, A::None, A::None},
      {Qt::Key_Y, kNone, A::JudgeTrue, A::JudgeTrue},
      {Qt::Key_N, kNone, A::JudgeFalse, A::JudgeFalse},
      {Qt::Key_Left, kNone, A::Previous, A::None},
      {Qt::Key_PageUp, kNone, A::Previous, A::Previous},
      {Qt::Key_Right, kNone, A::Next, A::None},
      {Qt::Key_PageDown, kNone, A::Next, A::Next},
      {Qt::Key_Home, kNone, A::First, A::None},
      {Qt::Key_End, kNone, A::Last, A::None},
      {Qt::Key_Up, kNone, A::PreviousOption, A::None},
      {Qt::Key_Down, kNone, A::NextOption, A::None},
      {Qt::Key_R, kNone, A::ReadAloud, A::None},
      {Qt::Key_Escape, kNone, A::Back, A::LeaveJumpBox},
      {Qt::Key_Return, kNone, A::Confirm, A::LeaveJumpBox},
      {Qt::Key_Enter, kKeypad, A::Confirm, A::LeaveJumpBox},
      {Qt::Key_S, kNone, A::Star, A::None},
      {Qt::Key_S, kCtrl, A::None, A::None},
      {Qt::Key_Space, kNone, A::None, A::None},
      {Qt::Key_Tab, kNone, A::None, A::None},
      {Qt::Key_Plus, kCtrl, A::ZoomIn, A::ZoomIn},
      {Qt::Key_Plus, kCtrl | kShift, A::ZoomIn, A::ZoomIn},
      {Qt::Key_Plus, kCtrl | kKeypad, A::ZoomIn, A::ZoomIn},
      {Qt::Key_Equal, kCtrl, A::ZoomIn, A::ZoomIn},
      {Qt::Key_Minus, kCtrl, A::ZoomOut, A::ZoomOut},
      {Qt::Key_Minus, kCtrl | kKeypad, A::ZoomOut, A::ZoomOut},
      {Qt::Key_0, kCtrl, A::ZoomReset, A::ZoomReset},
      {Qt::Key_Plus, kNone, A::None, A::None},
      {Qt::Key_Minus, kNone, A::None, A::None},
      // Ctrl, Alt and Meta with an answer key are no answer: the desktop's and the box's.
      {Qt::Key_A, kCtrl, A::None, A::None},
      {Qt::Key_C, kCtrl, A::None, A::None},
      {Qt::Key_1, Qt::AltModifier, A::None, A::None},
      {Qt::Key_Right, Qt::MetaModifier, A::None, A::None},
      {Qt::Key_0, kCtrl | Qt::AltModifier, A::None, A::None},
  };
  // Every row is asked twice, once for each focus.
  for (const Case& c : cases) {
    // The key prints in hex and the modifiers as their raw flag value, so a failure names its row.
    EXPECT_EQ(keyAction(c.key, c.modifiers, KeyFocus::Window), c.window)
        << "key " << std::hex << c.key << " modifiers " << c.modifiers.toInt();
    EXPECT_EQ(keyAction(c.key, c.modifiers, KeyFocus::JumpBox), c.jumpBox)
        << "in the jump box: key " << std::hex << c.key << " modifiers " << c.modifiers.toInt();
  }
}

// Key_Space to Key_AsciiTilde are the key codes of printable ASCII, tried without modifiers in
// both focuses.
TEST(KeyMap, NoSingleKeySubmitsOrDrawsANewPaper) {
  // Only the actions of the table exist; none of them submits or draws, and every key of a
  // full keyboard maps to one of them or to nothing. G and K only move around a practice run. Enter confirms only practice's multiple
  // choice; the exam leaves it to the control with the focus.
  for (int key = Qt::Key_Space; key <= Qt::Key_AsciiTilde; ++key) {
    for (KeyFocus focus : {KeyFocus::Window, KeyFocus::JumpBox}) {
      const KeyAction action = keyAction(key, Qt::NoModifier, focus);
      // optionOf gives a nonzero result only for Option1 to Option4, so it stands for all four
      // answer actions here.
      EXPECT_TRUE(action == KeyAction::None || optionOf(action) != 0 ||
                  action == KeyAction::JudgeTrue || action == KeyAction::JudgeFalse ||
                  action == KeyAction::ReadAloud || action == KeyAction::Star || action == KeyAction::GoTo ||
                  action == KeyAction::Card)
          << "key " << key;
    }
  }
  // Enter in the box only leaves it: it neither confirms nor submits.
  EXPECT_EQ(keyAction(Qt::Key_Return, Qt::NoModifier, KeyFocus::JumpBox), KeyAction::LeaveJumpBox);
  EXPECT_EQ(keyAction(Qt::Key_Enter, Qt::KeypadModifier, KeyFocus::JumpBox), KeyAction::LeaveJumpBox);
}

TEST(KeyMap, OptionActionIsTheActionOfTheOptionsKeys) {
  // Going from number to action and back must give the same number for each of 1 to 4.
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(optionOf(optionAction(k)), k);
  }
  EXPECT_EQ(optionAction(2), KeyAction::Option2);
  // An option action names both of its keys, its letter and its digit, joined by "或".
  EXPECT_EQ(keyNames(optionAction(4)), QString::fromUtf8("D 或 4"));
}

TEST(KeyMap, OptionOfNamesTheOptionOfAnOptionKeyOnly) {
  EXPECT_EQ(optionOf(KeyAction::Option1), 1);
  EXPECT_EQ(optionOf(KeyAction::Option2), 2);
  EXPECT_EQ(optionOf(KeyAction::Option3), 3);
  EXPECT_EQ(optionOf(KeyAction::Option4), 4);
  // Other actions, answers to judgements included, have no option number and give 0.
  for (KeyAction other : {KeyAction::None, KeyAction::JudgeTrue, KeyAction::JudgeFalse,
                          KeyAction::Next, KeyAction::ZoomIn}) {
    EXPECT_EQ(optionOf(other), 0);
  }
}

TEST(KeyMap, KeyNamesListEveryShownKeyOfTheAction) {
  struct Named {
    KeyAction action;
    const char* names;
  };
  // An action with no keys, KeyAction::None, is named by the empty string.
  const Named cases[] = {
      {KeyAction::Option1, "A 或 1"},
      {KeyAction::Option4, "D 或 4"},
      {KeyAction::JudgeTrue, "Y"},
      {KeyAction::JudgeFalse, "N"},
      {KeyAction::Previous, "← 或 PageUp"},
      {KeyAction::Next, "→ 或 PageDown"},
      {KeyAction::First, "Home"},
      {KeyAction::Last, "End"},
      {KeyAction::ReadAloud, "R"},
      {KeyAction::PreviousOption, "↑"},
      {KeyAction::NextOption, "↓"},
      {KeyAction::LeaveJumpBox, "Esc 或 Enter"},
      {KeyAction::ZoomIn, "Ctrl+加号"},
      {KeyAction::ZoomOut, "Ctrl+减号"},
      {KeyAction::ZoomReset, "Ctrl+0"},
      {KeyAction::None, ""},
  };
  for (const Named& c : cases) EXPECT_EQ(keyNames(c.action), QString::fromUtf8(c.names));
}

TEST(KeyMap, TooltipsNameWhatEachPartDoesWithItsKeys) {
  // Each label is followed by its keyNames in full-width parentheses, and the pairs are joined by
  // a full-width semicolon in the order given.
  EXPECT_EQ(keyHints({{"上一题", KeyAction::Previous}, {"第一题", KeyAction::First}}),
            QString::fromUtf8("上一题（← 或 PageUp）；第一题（Home）"));
  EXPECT_EQ(keyHints({{"朗读", KeyAction::ReadAloud}}), QString::fromUtf8("朗读（R）"));
  // tabHint adds Tab and then Space, the only way to reach an action that has no single key.
  EXPECT_EQ(tabHint("交卷"), QString::fromUtf8("交卷（按 Tab 键移到这里，再按空格键）"));
}

}  // namespace
}  // namespace ui
