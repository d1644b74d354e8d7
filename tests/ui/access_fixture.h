#pragma once
// The exam window sat the way a candidate without a mouse sits it: key events sent to whichever
// control has the focus in the active window, and a speech that records what it is asked to read.

#include <QApplication>
#include <QImage>

#include "exam_window_fixture.h"
#include "recording_speech.h"
#include "test_images.h"

namespace uitest {

class AccessTest : public ExamWindowTest {
 protected:
  // Opens the window on the papers, active, with the recording speech.
  void sit(bank::Paper paper) { sit(std::vector{bank::DrawResult{std::move(paper), {}}}); }
  void sit(std::vector<bank::DrawResult> draws) {
    open(std::move(draws));
    window->useSpeech(speech);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // A key pressed and released, delivered as the desktop delivers it: to the focus widget.
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focusOrWindow(), static_cast<Qt::Key>(key), modifiers);
  }
  // Characters typed on the keyboard, one key each.
  void type(const QString& text) {
    for (const QChar c : text) QTest::keyClick(focusOrWindow(), c.toLatin1());
  }

  QImage grab() { return window->grab().toImage(); }

  // The speech must outlive the window that reads with it.
  void TearDown() override { window.reset(); }

  RecordingSpeech speech;

 private:
  QWidget* focusOrWindow() {
    QWidget* target = QApplication::focusWidget();
    return target != nullptr ? target : window.get();
  }
};

}  // namespace uitest
