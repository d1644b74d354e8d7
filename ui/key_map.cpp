/*
 * Maps a key press to an action by scanning one binding table in order, and names the keys of an
 * action for tooltips by scanning the same table. keyAction drops any key with Alt or Meta, then
 * compares the key, whether Ctrl is held and where the focus is, and returns the first row that
 * matches. keyNames and keyHints join the shown spellings of the rows of an action into tooltip
 * text. Because both read the same rows, a key that acts is a key the tooltip names, unless its
 * row has no spelling.
 */
#include "ui/key_map.h"

#include <QStringList>
#include <array>

namespace ui {
namespace {

// Where a binding holds: outside the jump box, inside it, or in both places.
enum class Where { Window, JumpBox, Both };

// One row of the table: keyAction matches on key, control and where; keyNames reads action and
// shown.
struct KeyBinding {
  int key;
  bool control;  // Ctrl is held (Shift and the keypad do not matter)
  KeyAction action;
  Where where;
  const char* shown;  // how a tooltip names the key; nullptr: a second spelling of one shown
};

// Escape, Return and Enter each have a Window row and a JumpBox row, and holds lets only one of
// each pair match a given focus. The digits, the arrows, Home and End have Window rows only, so in
// the jump box they find no row and stay with the box.
constexpr std::array kBindings{
    KeyBinding{Qt::Key_A, false, KeyAction::Option1, Where::Both, "A"},
    KeyBinding{Qt::Key_1, false, KeyAction::Option1, Where::Window, "1"},
    KeyBinding{Qt::Key_B, false, KeyAction::Option2, Where::Both, "B"},
    KeyBinding{Qt::Key_2, false, KeyAction::Option2, Where::Window, "2"},
    KeyBinding{Qt::Key_C, false, KeyAction::Option3, Where::Both, "C"},
    KeyBinding{Qt::Key_3, false, KeyAction::Option3, Where::Window, "3"},
    KeyBinding{Qt::Key_D, false, KeyAction::Option4, Where::Both, "D"},
    KeyBinding{Qt::Key_4, false, KeyAction::Option4, Where::Window, "4"},
    KeyBinding{Qt::Key_Y, false, KeyAction::JudgeTrue, Where::Both, "Y"},
    KeyBinding{Qt::Key_N, false, KeyAction::JudgeFalse, Where::Both, "N"},
    KeyBinding{Qt::Key_Left, false, KeyAction::Previous, Where::Window, "←"},
    KeyBinding{Qt::Key_PageUp, false, KeyAction::Previous, Where::Both, "PageUp"},
    KeyBinding{Qt::Key_Right, false, KeyAction::Next, Where::Window, "→"},
    KeyBinding{Qt::Key_PageDown, false, KeyAction::Next, Where::Both, "PageDown"},
    KeyBinding{Qt::Key_Home, false, KeyAction::First, Where::Window, "Home"},
    KeyBinding{Qt::Key_End, false, KeyAction::Last, Where::Window, "End"},
    KeyBinding{Qt::Key_Up, false, KeyAction::PreviousOption, Where::Window, "↑"},
    KeyBinding{Qt::Key_Down, false, KeyAction::NextOption, Where::Window, "↓"},
    KeyBinding{Qt::Key_R, false, KeyAction::ReadAloud, Where::Window, "R"},
    KeyBinding{Qt::Key_S, false, KeyAction::Star, Where::Window, "S"},
    KeyBinding{Qt::Key_G, false, KeyAction::GoTo, Where::Window, "G"},
    KeyBinding{Qt::Key_K, false, KeyAction::Card, Where::Window, "K"},
    KeyBinding{Qt::Key_Return, false, KeyAction::Confirm, Where::Window, "Enter"},
    KeyBinding{Qt::Key_Enter, false, KeyAction::Confirm, Where::Window, nullptr},
    KeyBinding{Qt::Key_Escape, false, KeyAction::LeaveJumpBox, Where::JumpBox, "Esc"},
    KeyBinding{Qt::Key_Escape, false, KeyAction::Back, Where::Window, "Esc"},
    KeyBinding{Qt::Key_Return, false, KeyAction::LeaveJumpBox, Where::JumpBox, "Enter"},
    KeyBinding{Qt::Key_Enter, false, KeyAction::LeaveJumpBox, Where::JumpBox, nullptr},
    KeyBinding{Qt::Key_Plus, true, KeyAction::ZoomIn, Where::Both, "Ctrl+加号"},
    // Ctrl with the key that carries + on a US keyboard, without reaching for Shift.
    KeyBinding{Qt::Key_Equal, true, KeyAction::ZoomIn, Where::Both, nullptr},
    KeyBinding{Qt::Key_Minus, true, KeyAction::ZoomOut, Where::Both, "Ctrl+减号"},
    KeyBinding{Qt::Key_0, true, KeyAction::ZoomReset, Where::Both, "Ctrl+0"},
};

// Both matches either focus; otherwise the row holds when its side and the focus agree, e.g.
// JumpBox with focus JumpBox gives true == true, Window with focus JumpBox gives false == true,
// which is false.
bool holds(Where where, KeyFocus focus) {
  if (where == Where::Both) return true;
  return (where == Where::JumpBox) == (focus == KeyFocus::JumpBox);
}

}  // namespace

KeyAction keyAction(int key, Qt::KeyboardModifiers modifiers, KeyFocus focus) {
  // Alt and Meta belong to the desktop and the menus; Shift only spells the same key.
  if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) return KeyAction::None;
  // Shift is never tested, so Shift+A still maps to Option1; Ctrl must equal the row's flag, so
  // Ctrl+A matches no row and gives None.
  const bool control = (modifiers & Qt::ControlModifier) != 0;
  // First matching row wins; no matching row gives None.
  for (const KeyBinding& b : kBindings) {
    if (b.key == key && b.control == control && holds(b.where, focus)) return b.action;
  }
  return KeyAction::None;
}

// Every action outside Option1 to Option4 gives 0, which callers test as false.
int optionOf(KeyAction action) {
  switch (action) {
    case KeyAction::Option1: return 1;
    case KeyAction::Option2: return 2;
    case KeyAction::Option3: return 3;
    case KeyAction::Option4: return 4;
    default: return 0;
  }
}

// Counts on Option1 to Option4 being consecutive in KeyAction: k = 3 gives Option1 + 2, that is
// Option3. k is expected to be 1 to 4.
KeyAction optionAction(int k) {
  return static_cast<KeyAction>(static_cast<int>(KeyAction::Option1) + k - 1);
}

QString keyNames(KeyAction action) {
  QStringList names;
  for (const KeyBinding& b : kBindings) {
    // Rows with a null shown are skipped, so Confirm gets one name from its Return row and none
    // from its Enter row; None has no rows and gives an empty string.
    if (b.action == action && b.shown != nullptr) names << QString::fromUtf8(b.shown);
  }
  return names.join(QString::fromUtf8(" 或 "));
}

QString keyHints(std::initializer_list<KeyHint> hints) {
  QStringList texts;
  for (const KeyHint& hint : hints) {
    // Each hint becomes its text followed by the action's key names in full-width parentheses, and
    // the hints are joined with a full-width separator; an empty list gives an empty string.
    texts << QString::fromStdString(hint.what) + QString::fromUtf8("（") + keyNames(hint.action) +
                 QString::fromUtf8("）");
  }
  return texts.join(QString::fromUtf8("；"));
}

// Appends a fixed phrase to the caller's text; no binding is read.
QString tabHint(const std::string& what) {
  return QString::fromStdString(what) + QString::fromUtf8("（按 Tab 键移到这里，再按空格键）");
}

}  // namespace ui
