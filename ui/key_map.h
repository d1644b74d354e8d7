#pragma once
// The exam's keys: one table from a key to what it does, read both by the window's key handling
// and by the tooltips that name the keys, so that the two cannot disagree.

#include <QString>
#include <Qt>
#include <initializer_list>
#include <string>

namespace ui {

enum class KeyAction {
  None,
  Option1,  // as a click on option A's radio or box (a judgement's 正确)
  Option2,
  Option3,
  Option4,
  JudgeTrue,   // a judgement's 正确, as its button
  JudgeFalse,  // a judgement's 错误
  Previous,
  Next,
  First,
  Last,
  PreviousOption,  // the focus to the option above, without choosing it
  NextOption,
  ReadAloud,
  LeaveJumpBox,
  ZoomIn,
  ZoomOut,
  ZoomReset,
  Star,     // 收藏: star the question on show, or take its star away
  Confirm,  // 确认答案 in practice
  Back,     // practice's 返回: the start page again
  GoTo,     // practice: the focus to the box that takes a question's number
  Card,     // practice: the run's answer card, shown or hidden
};

// Where the key arrives. The jump box keeps every key it edits with: the digits, the cursor
// keys, Home and End. The letters that answer (A to D, Y, N) and Enter are the question's even
// there, as a question number has no letters.
enum class KeyFocus { Window, JumpBox };

KeyAction keyAction(int key, Qt::KeyboardModifiers modifiers, KeyFocus focus);

// The option 1 to 4 an action chooses; 0 for any other action.
int optionOf(KeyAction action);
// The action that chooses option k, 1 to 4.
KeyAction optionAction(int k);

// The keys of an action as a tooltip names them, "A 或 1", "← 或 PageUp"; empty for None.
QString keyNames(KeyAction action);

// What a control does and the action whose keys do it, for a tooltip.
struct KeyHint {
  std::string what;
  KeyAction action;
};

// A tooltip that names what a control does and the keys that do it: "上一题（← 或 PageUp）；
// 第一题（Home）".
QString keyHints(std::initializer_list<KeyHint> hints);

// The tooltip of what no single key does: Tab reaches the control and Space presses it.
QString tabHint(const std::string& what);

}  // namespace ui
