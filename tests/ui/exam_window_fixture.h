#pragma once
// An exam window on a bank made by the real exam-bank build, with a recording desktop, a clock
// the test sets and fixed paper seeds.

#include <QTest>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bank/paper_seed.h"
#include "bank_fixture.h"
#include "paper_fakes.h"
#include "recording_desktop.h"
#include "ui/exam_window.h"

namespace uitest {

inline constexpr const char* kExplainBase = "https://explain.test";

class ExamWindowTest : public testing::Test {
 protected:
  // A km1 bank with more questions of each type than the paper takes.
  static std::vector<testbank::Question> km1Questions() {
    auto shiti = testbank::questions(0, 1, 45, 1);
    const auto single = testbank::questions(1, 101, 70, 3);
    shiti.insert(shiti.end(), single.begin(), single.end());
    return shiti;
  }

  static std::vector<testbank::Question> km4Questions() {
    auto shiti = testbank::questions(0, 1, 22, 2);
    const auto single = testbank::questions(1, 101, 27, 2);
    const auto multiple = testbank::questions(2, 201, 6, 134);
    shiti.insert(shiti.end(), single.begin(), single.end());
    shiti.insert(shiti.end(), multiple.begin(), multiple.end());
    return shiti;
  }

  void build(const std::string& ksmode, const std::vector<testbank::Question>& shiti,
             const std::string& explainDate = "2024-01-01") {
    bank.build({ksmode, explainDate, "模拟考试 " + ksmode}, shiti);
  }

  void open() { open(bank.folder()); }
  void open(const std::string& folder) {
    window = std::make_unique<ui::ExamWindow>(desktop, clock, seeds, folder, kExplainBase);
    window->open();
  }

  // A death test's child ends without destructors: it removes the bank's files itself first.
  // The open paper lives on in the record set.
  void removeBankFiles() { std::filesystem::remove_all(bank.folder()); }

  ui::Form& form() { return window->form(); }
  exam::Exam& exam() { return window->exam(); }
  ui::ControlRef named(const char* name) { return window->named(name); }
  QWidget* widget(ui::ControlRef ref) { return form().widget(ref); }
  void click(ui::ControlRef ref) { QTest::mouseClick(widget(ref), Qt::LeftButton); }
  void click(const char* name) { click(named(name)); }
  std::string caption(ui::ControlRef ref) { return form().caption(ref); }
  std::string questionText() { return caption(named("问题标签")); }
  // Types the text into the jump box one key at a time, as a keyboard would, full-width
  // characters included.
  void typeJump(const QString& text) {
    QWidget* edit = widget(named("编辑框1"));
    for (const QChar c : text) {
      QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }

  // The paper's own field at a position, read through the record set the window reads.
  std::string paperText(std::int32_t position, const char* field) {
    window->paper().moveTo(position);
    return window->paper().readText(field);
  }
  std::int32_t paperInteger(std::int32_t position, const char* field) {
    std::int32_t value = 0;
    window->paper().moveTo(position);
    window->paper().readInteger(field, value);
    return value;
  }
  // The first position of the paper whose type is the one asked for.
  std::int32_t firstOfType(std::int32_t type) {
    for (std::int32_t p = 0; p < window->paper().recordCount(); ++p) {
      if (paperInteger(p, "type") == type) return p;
    }
    return -1;
  }

  testbank::TempBank bank;
  RecordingDesktop desktop;
  testbank::FakeClock clock;
  bank::FixedSeedSource seeds{{0.25, 0.5, 0.75}};
  std::unique_ptr<ui::ExamWindow> window;
};

}  // namespace uitest
