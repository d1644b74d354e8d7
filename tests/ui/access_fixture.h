#pragma once
// The exam window on papers made in the test, sat the way a candidate without a mouse sits it:
// key events sent to whichever control has the focus in the active window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "paper_values.h"
#include "recording_desktop.h"
#include "recording_speech.h"
#include "test_images.h"
#include "ui/exam_window.h"

namespace uitest {

class AccessTest : public testing::Test {
 protected:
  // A picture in the bank folder, named by the paper's `picture` field.
  void addPicture(const std::string& name, const QByteArray& bytes) {
    QDir(bankDir.path()).mkpath(QStringLiteral("picture"));
    QFile file(bankDir.filePath(QStringLiteral("picture/") + QString::fromStdString(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  void open(bank::Paper paper) { open(std::vector{bank::DrawResult{std::move(paper), {}}}); }
  void open(std::vector<bank::DrawResult> draws) {
    window.reset();
    drawer = std::make_unique<examtest::FixedDrawer>(std::move(draws));
    window = std::make_unique<ui::ExamWindow>(desktop, *drawer, clock,
                                              bankDir.path().toStdString(), "https://explain.test");
    window->useSpeech(speech);
    window->open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  exam::Session& session() { return window->session(); }

  // A key pressed and released, delivered as the desktop delivers it: to the focus widget.
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) target = window.get();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
  }
  void pressTimes(int key, int times) {
    for (int i = 0; i < times; ++i) press(key);
  }
  // Characters typed on the keyboard, one key each.
  void type(const QString& text) {
    for (const QChar c : text) {
      QWidget* target = QApplication::focusWidget();
      QTest::keyClick(target != nullptr ? target : window.get(), c.toLatin1());
    }
  }
  // One tick of the window's clock.
  void tick() { QMetaObject::invokeMethod(window->clock(), "timeout"); }

  QImage grab() { return window->grab().toImage(); }

  QTemporaryDir bankDir;
  RecordingDesktop desktop;
  RecordingSpeech speech;
  examtest::FakeClock clock;
  std::unique_ptr<examtest::FixedDrawer> drawer;
  std::unique_ptr<ui::ExamWindow> window;
};

}  // namespace uitest
