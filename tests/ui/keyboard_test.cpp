// Whole exams sat with the keyboard alone: real key events to the control with the focus.

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "access_fixture.h"
#include "exam/texts.h"
#include "ui/owner_drawn_button.h"

namespace uitest {
namespace {

using exam::State;

class KeyboardTest : public AccessTest {
 protected:
  // Tab until the control has the focus; false when a whole round of the window never gets
  // there.
  bool tabTo(QWidget* control) {
    for (int i = 0; i < 160 && QApplication::focusWidget() != control; ++i) press(Qt::Key_Tab);
    return QApplication::focusWidget() == control;
  }
  // The keys of a right answer, alternating between the spellings the candidate may use.
  void answerRight(std::int32_t number) {
    const bank::Question& q = question(number);
    const bool other = number % 2 == 0;
    switch (q.type) {
      case bank::Judgement:
        if (number % 3 == 0) {
          press(q.answer == 1 ? Qt::Key_Y : Qt::Key_N);
        } else {
          press(other ? Qt::Key_A + q.answer - 1 : Qt::Key_1 + q.answer - 1);
        }
        break;
      case bank::SingleChoice:
        press(other ? Qt::Key_A + q.answer - 1 : Qt::Key_1 + q.answer - 1);
        break;
      default:
        for (const char digit : std::to_string(q.answer)) {
          press(other ? Qt::Key_A + (digit - '1') : Qt::Key_1 + (digit - '1'));
        }
    }
  }
  // Sits the whole paper by keys, every answer right; single answers advance by themselves,
  // a multiple choice is left with the Right key.
  void sitByKeys() {
    const std::int32_t size = session().paperSize();
    for (std::int32_t n = 1; n <= size; ++n) {
      ASSERT_EQ(session().currentQuestion(), n);
      answerRight(n);
      EXPECT_EQ(session().answer(n), question(n).answer) << "question " << n;
      if (question(n).type == bank::MultipleChoice && n < size) press(Qt::Key_Right);
    }
    EXPECT_EQ(session().currentQuestion(), size);
  }
  // Submits with Tab and Space, as no single key submits.
  void submitByKeys() {
    ASSERT_TRUE(tabTo(button("submit")));
    press(Qt::Key_Space);
    ASSERT_EQ(session().state(), State::Reviewing);
  }
  // Walks the review with every navigation key and checks the card and the verdict.
  void reviewByKeys() {
    const std::int32_t size = session().paperSize();
    press(Qt::Key_End);
    EXPECT_EQ(session().currentQuestion(), size);
    press(Qt::Key_Home);
    EXPECT_EQ(session().currentQuestion(), 1);
    for (std::int32_t n = 2; n <= size; ++n) {
      press(n % 2 == 0 ? Qt::Key_Right : Qt::Key_PageDown);
      ASSERT_EQ(session().currentQuestion(), n);
      EXPECT_EQ(label("verdict")->text().toStdString(), "恭喜您，答对了");
    }
    press(Qt::Key_Right);
    EXPECT_EQ(session().currentQuestion(), size);
    press(Qt::Key_Left);
    press(Qt::Key_PageUp);
    EXPECT_EQ(session().currentQuestion(), size - 2);
    // Answer keys in review answer nothing.
    const bank::AnswerCode before = session().answer(size - 2);
    press(Qt::Key_B);
    press(Qt::Key_4);
    press(Qt::Key_N);
    EXPECT_EQ(session().answer(size - 2), before);
    EXPECT_EQ(session().currentQuestion(), size - 2);
  }
  // The controls Tab reaches from the control with the focus, once round the window.
  std::vector<QWidget*> tabRound() {
    std::vector<QWidget*> seen{QApplication::focusWidget()};
    for (int i = 0; i < 120; ++i) {
      press(Qt::Key_Tab);
      if (QApplication::focusWidget() == seen.front()) break;
      seen.push_back(QApplication::focusWidget());
    }
    return seen;
  }
  void newPaperByKeys() {
    ASSERT_TRUE(tabTo(button("newPaper")));
    press(Qt::Key_Space);
    ASSERT_TRUE(uitest::waitForPaper(*window));
    ASSERT_EQ(session().state(), State::Answering);
    for (std::int32_t n = 1; n <= session().paperSize(); ++n) EXPECT_EQ(session().answer(n), 0);
    EXPECT_EQ(session().currentQuestion(), 1);
  }
};

TEST_F(KeyboardTest, AWholeKm1PaperIsSatReviewedAndRenewedWithTheKeyboardAlone) {
  sit(std::vector{bank::DrawResult{examtest::km1Paper(), {}},
                   bank::DrawResult{examtest::km1Paper(), {}}});
  sitByKeys();
  submitByKeys();
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, exam::resultMessage(100));
  reviewByKeys();
  newPaperByKeys();
  EXPECT_EQ(drawer->draws, 2);
  // The new paper is sat again from its first question by keys.
  press(Qt::Key_Y);
  EXPECT_NE(session().answer(1), 0);
}

TEST_F(KeyboardTest, AWholeKm4PaperIsSatReviewedAndRenewedWithTheKeyboardAlone) {
  sit(examtest::km4Paper());
  sitByKeys();
  submitByKeys();
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, exam::resultMessage(100));
  reviewByKeys();
  newPaperByKeys();
}

TEST_F(KeyboardTest, AnOptionKeyIsAClickOnThatOptionsControl) {
  sit(examtest::km4Paper());
  autoAdvance()->setChecked(false);
  // A judgement: C, D, 3 and 4 name no option of it.
  for (const int key : {Qt::Key_C, Qt::Key_D, Qt::Key_3, Qt::Key_4}) press(key);
  EXPECT_EQ(session().answer(1), 0);
  press(Qt::Key_N);
  EXPECT_EQ(session().answer(1), 2);
  EXPECT_TRUE(radio(2)->isChecked());
  press(Qt::Key_Y);
  EXPECT_EQ(session().answer(1), 1);
  EXPECT_TRUE(radio(1)->isChecked());
  EXPECT_FALSE(radio(2)->isChecked());
  press(Qt::Key_2);
  EXPECT_EQ(session().answer(1), 2);
  // A single choice takes Y and N for nothing.
  press(Qt::Key_End);
  press(Qt::Key_Home);
  for (std::int32_t n = 1; n < 21; ++n) press(Qt::Key_Right);
  ASSERT_EQ(session().currentType(), bank::SingleChoice);
  press(Qt::Key_Y);
  press(Qt::Key_N);
  EXPECT_EQ(session().answer(21), 0);
  press(Qt::Key_D);
  EXPECT_EQ(session().answer(21), 4);
  EXPECT_TRUE(radio(4)->isChecked());
  // A multiple choice: each key toggles its box, in any mix of letters and digits.
  press(Qt::Key_End);
  ASSERT_EQ(session().currentType(), bank::MultipleChoice);
  press(Qt::Key_A);
  press(Qt::Key_3);
  EXPECT_EQ(session().answer(50), 13);
  press(Qt::Key_C);
  EXPECT_EQ(session().answer(50), 1);
  EXPECT_TRUE(box(1)->isChecked());
  EXPECT_FALSE(box(3)->isChecked());
  press(Qt::Key_1);
  EXPECT_EQ(session().answer(50), 0);
}

TEST_F(KeyboardTest, AutoAdvanceFollowsAKeyAsItFollowsAClick) {
  sit(examtest::km1Paper());
  press(Qt::Key_A);
  EXPECT_EQ(session().currentQuestion(), 2);
  autoAdvance()->setChecked(false);
  press(Qt::Key_B);
  EXPECT_EQ(session().currentQuestion(), 2);
  EXPECT_EQ(session().answer(2), 2);
  EXPECT_EQ(card(1)->accessibleName().toStdString(), "第1题，已作答");
}

TEST_F(KeyboardTest, TheJumpBoxKeepsItsDigitsAndEscapeLeavesIt) {
  sit(examtest::km1Paper());
  ASSERT_TRUE(tabTo(jumpBox()));
  type(QStringLiteral("12"));
  EXPECT_EQ(jumpBox()->text(), QStringLiteral("12"));
  EXPECT_EQ(session().currentQuestion(), 12);
  // Letters, the cursor keys, Home and End edit the box as well.
  press(Qt::Key_Home);
  press(Qt::Key_Right);
  press(Qt::Key_End);
  press(Qt::Key_Left);
  type(QStringLiteral("a"));
  EXPECT_EQ(jumpBox()->text(), QStringLiteral("1a2"));
  EXPECT_EQ(session().currentQuestion(), 1);
  for (std::int32_t n = 1; n <= 12; ++n) EXPECT_EQ(session().answer(n), 0) << n;
  // PageDown still moves on from the box.
  press(Qt::Key_PageDown);
  EXPECT_EQ(session().currentQuestion(), 2);
  EXPECT_EQ(QApplication::focusWidget(), jumpBox());
  press(Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), radio(1));
  press(Qt::Key_2);
  EXPECT_EQ(session().answer(2), 2);
  EXPECT_EQ(jumpBox()->text(), QStringLiteral("1a2"));
  // Escape goes back to the ticked option when there is one.
  autoAdvance()->setChecked(false);
  press(Qt::Key_B);
  ASSERT_TRUE(tabTo(jumpBox()));
  press(Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), radio(2));
}

// A window of the exam's own, such as a box it opens, keeps its keys: they are typed there and
// answer nothing.
TEST_F(KeyboardTest, AnotherWindowOfTheExamKeepsItsKeys) {
  sit(examtest::km1Paper());
  QDialog dialog(window.get());
  auto* edit = new QLineEdit(&dialog);
  for (const int key : {Qt::Key_2, Qt::Key_B, Qt::Key_Right, Qt::Key_End}) {
    QTest::keyClick(edit, static_cast<Qt::Key>(key));
  }
  EXPECT_EQ(edit->text(), QStringLiteral("2b"));
  EXPECT_EQ(session().answer(1), 0);
  EXPECT_EQ(session().currentQuestion(), 1);
  // The exam window itself still takes them.
  QTest::keyClick(radio(1), Qt::Key_2);
  EXPECT_EQ(session().answer(1), 2);
}

TEST_F(KeyboardTest, NoSingleKeySubmitsOrDrawsANewPaper) {
  sit(examtest::km1Paper());
  autoAdvance()->setChecked(false);
  // Every printable character but the space, which presses the control with the focus.
  QString printable;
  for (char c = '!'; c <= '~'; ++c) printable += QLatin1Char(c);
  type(printable);
  for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Delete,
                        Qt::Key_Insert, Qt::Key_F1}) {
    press(key);
  }
  EXPECT_EQ(session().state(), State::Answering);
  EXPECT_TRUE(desktop.boxes.empty());
  EXPECT_EQ(drawer->draws, 1);
}

TEST_F(KeyboardTest, TabGoesThroughTheControlsInReadingOrder) {
  sit(examtest::km4Paper());
  const auto tail = [&] {
    std::vector<QWidget*> controls;
    for (std::int32_t k = 1; k <= 4; ++k) controls.push_back(letter(k));
    for (QWidget* w : {static_cast<QWidget*>(button("previousQuestion")),
                       static_cast<QWidget*>(button("nextQuestion")),
                       static_cast<QWidget*>(button("readAloud")),
                       static_cast<QWidget*>(jumpBox()),
                       static_cast<QWidget*>(autoAdvance()),
                       static_cast<QWidget*>(button("submit"))}) {
      controls.push_back(w);
    }
    for (std::int32_t n = 1; n <= 50; ++n) controls.push_back(card(n));
    return controls;
  };
  // A multiple choice: each box is a stop of its own.
  press(Qt::Key_End);
  box(1)->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> expected;
  for (std::int32_t k = 1; k <= 4; ++k) expected.push_back(box(k));
  for (QWidget* w : tail()) expected.push_back(w);
  EXPECT_EQ(tabRound(), expected);
  // A single choice: the radios are one stop, as on any desktop, and the arrow keys go through
  // them without choosing.
  press(Qt::Key_Home);
  for (std::int32_t n = 1; n < 21; ++n) press(Qt::Key_Right);
  ASSERT_EQ(session().currentType(), bank::SingleChoice);
  radio(1)->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Down);
  press(Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), radio(3));
  press(Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), radio(2));
  EXPECT_EQ(session().answer(21), 0);
  EXPECT_EQ(session().currentQuestion(), 21);
  press(Qt::Key_Space);
  EXPECT_EQ(session().answer(21), 2);
  press(Qt::Key_Left);
  radio(2)->setFocus(Qt::TabFocusReason);
  expected = {radio(2)};
  for (QWidget* w : tail()) expected.push_back(w);
  EXPECT_EQ(tabRound(), expected);
}

TEST_F(KeyboardTest, TheControlWithTheFocusShowsIt) {
  sit(examtest::km1Paper());
  // A card that has the focus is framed, so that it shows even on the current card's colours.
  ASSERT_TRUE(tabTo(card(2)));
  const QImage focused = card(2)->grab().toImage();
  press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), card(3));
  const QImage left = card(2)->grab().toImage();
  EXPECT_NE(focused, left);
  ASSERT_TRUE(tabTo(card(1)));
  const QImage currentFocused = card(1)->grab().toImage();
  press(Qt::Key_Tab);
  EXPECT_NE(currentFocused, card(1)->grab().toImage());
  // A push button that Tab reached draws its focus.
  ASSERT_TRUE(tabTo(button("nextQuestion")));
  const QImage focusedButton = button("nextQuestion")->grab().toImage();
  press(Qt::Key_Tab);
  EXPECT_NE(focusedButton, button("nextQuestion")->grab().toImage());
}

TEST_F(KeyboardTest, ReadAloudReadsTheQuestionAndStopsOnTheNextPressOrMove) {
  sit(examtest::km4Paper());
  autoAdvance()->setChecked(false);
  press(Qt::Key_R);
  ASSERT_EQ(speech.spoken.size(), 1u);
  EXPECT_EQ(speech.spoken[0], "第1题，判断题。题0-1。A，1A。B，1B。");
  EXPECT_EQ(speech.state(), ui::Speech::State::Speaking);
  press(Qt::Key_R);
  EXPECT_EQ(speech.state(), ui::Speech::State::Idle);
  EXPECT_EQ(speech.spoken.size(), 1u);
  // Moving to another question stops the reading.
  press(Qt::Key_R);
  press(Qt::Key_Right);
  EXPECT_EQ(speech.state(), ui::Speech::State::Idle);
  press(Qt::Key_End);
  button("readAloud")->click();
  ASSERT_EQ(speech.spoken.size(), 3u);
  EXPECT_EQ(speech.spoken[2], "第50题，多选题。题2-205。A，205A。B，205B。C，205C。D，205D。");
  button("readAloud")->click();
  EXPECT_EQ(speech.state(), ui::Speech::State::Idle);
  // A text read to its end leaves the speech idle: the next press reads again.
  press(Qt::Key_R);
  speech.finish();
  press(Qt::Key_R);
  EXPECT_EQ(speech.spoken.size(), 5u);
  EXPECT_EQ(speech.state(), ui::Speech::State::Speaking);
  // In review the question is read as well.
  button("submit")->click();
  EXPECT_EQ(speech.state(), ui::Speech::State::Idle);
  press(Qt::Key_R);
  EXPECT_EQ(speech.spoken.back(), "第1题，判断题。题0-1。A，1A。B，1B。");
}

TEST_F(KeyboardTest, WithoutSpeechTheButtonSaysWhyAndNothingIsRead) {
  speech.setAvailability({false, "没有找到声音设备，不能朗读"});
  sit(examtest::km1Paper());
  EXPECT_FALSE(button("readAloud")->isEnabled());
  EXPECT_EQ(button("readAloud")->toolTip(), QString::fromUtf8("没有找到声音设备，不能朗读"));
  press(Qt::Key_R);
  EXPECT_TRUE(speech.spoken.empty());
  // The engine that answers later enables the button.
  speech.setAvailability({true, {}});
  EXPECT_TRUE(button("readAloud")->isEnabled());
  EXPECT_TRUE(button("readAloud")->toolTip().contains(QStringLiteral("R")));
  press(Qt::Key_R);
  EXPECT_EQ(speech.spoken.size(), 1u);
}

}  // namespace
}  // namespace uitest
