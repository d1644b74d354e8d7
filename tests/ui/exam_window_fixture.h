#pragma once
// The exam window on papers made in the test, with a recording desktop and a clock the test
// sets; the candidate's clicks and keys go to the real widgets.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "drawn_paper.h"
#include "exam/number_text.h"
#include "fake_clock.h"
#include "paper_values.h"
#include "recording_desktop.h"
#include "ui/card_look.h"
#include "ui/exam_window.h"
#include "ui/owner_drawn_button.h"
#include "ui/picture_box.h"
#include "ui/picture_loader.h"
#include "window_controls.h"

namespace uitest {

inline constexpr const char* kExplainBase = "https://explain.test";

// How a candidate enters an answer.
enum class Input { Radios, Buttons };

class ExamWindowTest : public testing::Test {
 protected:
  void open(bank::Paper paper) { open(std::vector{bank::DrawResult{std::move(paper), {}}}); }
  void open(std::vector<bank::DrawResult> draws) { open(desktop, std::move(draws)); }
  void open(ui::Desktop& on, std::vector<bank::DrawResult> draws) {
    window.reset();
    drawer = std::make_unique<examtest::FixedDrawer>(std::move(draws));
    window = std::make_unique<ui::ExamWindow>(on, *drawer, clock, folder(), kExplainBase, rules);
    window->open();
    ASSERT_TRUE(waitForPaper(*window));
  }
  // The rules of the windows open() makes.
  exam::ExamRules rules = exam::ExamRules::Mock;
  // The bank folder, which holds the picture folder.
  std::string folder() const { return bankDir.path().toStdString(); }
  // A picture in the bank folder, named by the paper's `picture` field.
  void addPicture(const std::string& name, const QByteArray& bytes) {
    QDir(bankDir.path()).mkpath(QStringLiteral("picture"));
    QFile file(bankDir.filePath(QStringLiteral("picture/") + QString::fromStdString(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  ui::PictureLoader* pictureLoader() {
    return window->findChild<ui::PictureLoader*>(QStringLiteral("pictureLoader"));
  }
  // Waits until the picture of the question on show, and the pictures of its neighbours, are
  // decoded.
  void settlePictures() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return pictureLoader()->idle(); }, 30000));
  }

  const exam::Session& session() const { return window->session(); }
  std::int32_t paperSize() { return session().paperSize(); }
  const bank::Question& question(std::int32_t number) {
    return session().paper().questions.at(static_cast<std::size_t>(number - 1));
  }
  std::int32_t firstOfType(std::int32_t type) { return examtest::firstOfType(session().paper(), type); }

  // The window's controls by their object names.
  template <typename Control>
  Control* control(const QString& name) const {
    return uitest::control<Control>(*window, name);
  }
  QLabel* label(const char* name) const { return control<QLabel>(QString::fromLatin1(name)); }
  QPushButton* button(const char* name) const {
    return control<QPushButton>(QString::fromLatin1(name));
  }
  QRadioButton* radio(std::int32_t k) const {
    return control<QRadioButton>(numbered("optionRadio", k));
  }
  QCheckBox* box(std::int32_t k) const { return control<QCheckBox>(numbered("optionBox", k)); }
  QPushButton* letter(std::int32_t k) const { return control<QPushButton>(numbered("letter", k)); }
  QPushButton* judge(std::int32_t k) const {
    return control<QPushButton>(numbered("judgement", k));
  }
  // Null past the paper's cards.
  ui::OwnerDrawnButton* card(std::int32_t n) const {
    return findControl<ui::OwnerDrawnButton>(*window, numbered("card", n));
  }
  QLineEdit* jumpBox() const { return control<QLineEdit>(QStringLiteral("jump")); }
  QCheckBox* autoAdvance() const { return control<QCheckBox>(QStringLiteral("autoAdvance")); }
  QGroupBox* cardFrame() const { return control<QGroupBox>(QStringLiteral("answerCard")); }
  ui::OwnerDrawnButton* explainButton() const {
    return control<ui::OwnerDrawnButton>(QStringLiteral("explain"));
  }
  ui::PictureBox* pictureBox() const { return control<ui::PictureBox>(QStringLiteral("picture")); }
  QTimer* examClock() const { return control<QTimer>(QStringLiteral("clock")); }

  // A radio button or a check box takes clicks on its mark and caption only, not on the blank
  // rest of its width: click on the mark, as a candidate would. A click that asks for a new paper
  // returns once the paper is there.
  void click(QWidget* w) {
    const bool option = qobject_cast<QRadioButton*>(w) != nullptr || qobject_cast<QCheckBox*>(w) != nullptr;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier,
                      option ? QPoint(8, w->height() / 2) : w->rect().center());
    ASSERT_TRUE(waitForPaper(*window));
  }
  void goTo(std::int32_t number) { click(card(number)); }
  // Types the text into the jump box one key at a time, full-width characters included.
  void typeJump(const QString& text) {
    QLineEdit* edit = jumpBox();
    for (const QChar c : text) {
      QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  // The whole text at once: one change of the edit box.
  void setJump(const std::string& text) { jumpBox()->setText(QString::fromStdString(text)); }
  void setAutoAdvance(bool on) { autoAdvance()->setChecked(on); }
  // One tick of the window's clock.
  void tick() { QMetaObject::invokeMethod(examClock(), "timeout"); }

  static std::string text(const QLabel* label) { return label->text().toStdString(); }
  static std::string text(const QAbstractButton* button) { return button->text().toStdString(); }
  static ui::Colour textColour(const QLabel* label) {
    return ui::fromQColor(label->palette().color(QPalette::WindowText));
  }
  static bool shown(const QWidget* w) { return !w->isHidden(); }
  std::string questionText() { return text(label("questionText")); }
  std::string titleOf(std::int32_t number) {
    return exam::decimalText(number) + "、" + question(number).title;
  }

  // The options ticked on screen, as an answer code: radios, else check boxes.
  std::int32_t tickedOptions() {
    std::string digits;
    for (std::int32_t k = 1; k <= 4; ++k) {
      if (radio(k)->isChecked() || box(k)->isChecked()) digits += static_cast<char>('0' + k);
    }
    return exam::readInteger(digits);
  }

  // Enters code for the question on show by clicks; the kind of controls follows the question's
  // type. A single answer may advance; a multiple choice never does.
  void enter(std::int32_t code, Input input) {
    switch (session().currentType()) {
      case bank::Judgement:
        click(input == Input::Radios ? static_cast<QWidget*>(radio(code)) : judge(code));
        break;
      case bank::SingleChoice:
        click(input == Input::Radios ? static_cast<QWidget*>(radio(code)) : letter(code));
        break;
      default:
        for (const char digit : exam::decimalText(code)) {
          const std::int32_t k = digit - '0';
          click(input == Input::Radios ? static_cast<QWidget*>(box(k)) : letter(k));
        }
        break;
    }
  }

  // Answers every question of the paper from question 1 on, moving on by auto-advance or by
  // 下一题; question n gets the bank's answer when right(n) and another one otherwise. Returns
  // the number of right answers entered.
  template <typename Right>
  int sitExam(Right right, Input input) {
    const std::int32_t count = paperSize();
    int rightCount = 0;
    goTo(1);
    for (std::int32_t n = 1; n <= count; ++n) {
      EXPECT_EQ(session().currentQuestion(), n);
      const std::int32_t answer = question(n).answer;
      const bool isRight = right(n);
      enter(isRight ? answer : examtest::wrongAnswer(session().currentType(), answer), input);
      rightCount += isRight ? 1 : 0;
      if (session().currentQuestion() == n && n < count) click(button("nextQuestion"));
    }
    return rightCount;
  }

  // Whether the card button draws the look: standard colours off, bold, and normal colours.
  testing::AssertionResult hasLook(std::int32_t n, exam::CardLook look) {
    const ui::OwnerDrawnButton* button = card(n);
    if (button == nullptr) return testing::AssertionFailure() << "no card " << n;
    const ui::CardColours want = ui::cardColours(look);
    const ui::OwnerDrawnLook& drawn = button->look();
    if (!drawn.standardColours && button->bold() == want.bold && drawn.normalText == want.text &&
        drawn.normalBackground == want.background) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "card " << n << ": bold " << button->bold() << std::hex
                                       << ", text 0x" << drawn.normalText << ", background 0x"
                                       << drawn.normalBackground;
  }

  // Exactly one card has the current look, and it is the card of the question on show.
  testing::AssertionResult oneCurrentCard() {
    std::vector<std::int32_t> current;
    for (std::int32_t n = 1; n <= 100; ++n) {
      if (card(n) != nullptr && hasLook(n, exam::CardLook::Current)) current.push_back(n);
    }
    if (current.size() == 1 && current.front() == session().currentQuestion()) {
      return testing::AssertionSuccess();
    }
    auto failure = testing::AssertionFailure();
    failure << "currentQuestion " << session().currentQuestion() << ", cards with the current look:";
    for (const std::int32_t n : current) failure << ' ' << n;
    return failure;
  }

  QTemporaryDir bankDir;
  RecordingDesktop desktop;
  examtest::FakeClock clock;
  std::unique_ptr<examtest::FixedDrawer> drawer;
  std::unique_ptr<ui::ExamWindow> window;
};

}  // namespace uitest
