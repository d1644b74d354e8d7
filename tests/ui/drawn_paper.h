#pragma once
// The exam window draws its papers on a thread of its own and takes each in from its event loop;
// a test that asks for a paper lets the events run until the session has it.

#include <QTest>

#include "exam/session.h"
#include "ui/exam_window.h"

namespace uitest {

// False when the paper has not come within half a minute (a sanitized build on a busy machine
// reads a bank slowly).
inline bool waitForPaper(const ui::ExamWindow& window) {
  return QTest::qWaitFor([&] { return window.session().state() != exam::State::Drawing; }, 30000);
}

}  // namespace uitest
