#pragma once
// The 朗读 button of the exam and of practice: enabled only when the speech can speak, and its
// tooltip, which a screen reader reads as its description, says why not when it cannot, or what
// the R key does now.

class QAbstractButton;

namespace ui {

class Speech;

// speech may be null: the program has none.
void showReadAloud(QAbstractButton& button, const Speech* speech);

}  // namespace ui
