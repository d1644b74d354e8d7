/*
 * Sets the 朗读 button's enabled state and tooltip from the speech's availability and state.
 */
#include "ui/read_aloud_button.h"

#include <QAbstractButton>

#include "ui/designed_control.h"
#include "ui/key_map.h"
#include "ui/speech.h"

namespace ui {

void showReadAloud(QAbstractButton& button, const Speech* speech) {
  const bool available = speech != nullptr && speech->availability().available;
  button.setEnabled(available);
  if (speech == nullptr) {
    button.setToolTip(QString::fromUtf8("本程序没有接上语音，不能朗读"));
  } else if (!available) {
    // The reason the speech gives, for example that the engine is still starting, becomes the
    // tooltip.
    button.setToolTip(qtext(speech->availability().reason));
  } else if (speech->state() == Speech::State::Speaking) {
    button.setToolTip(keyHints({{"停止朗读", KeyAction::ReadAloud}}));
  } else {
    button.setToolTip(keyHints({{"朗读本题和选项，再按一次停止", KeyAction::ReadAloud}}));
  }
}

}  // namespace ui
