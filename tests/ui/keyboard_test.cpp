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
#include "ui/qt_desktop.h"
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
  EXPECT_EQ(QApplication::focusWidget(), jumpBox());
  // The cursor keys, Home, End and letters that answer nothing edit the box as well.
  press(Qt::Key_Home);
  press(Qt::Key_Right);
  press(Qt::Key_End);
  press(Qt::Key_Left);
  type(QStringLiteral("x"));
  EXPECT_EQ(jumpBox()->text(), QStringLiteral("1x2"));
  EXPECT_EQ(session().currentQuestion(), 1);
  for (std::int32_t n = 1; n <= 12; ++n) EXPECT_EQ(session().answer(n), 0) << n;
  press(Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), radio(1));
  press(Qt::Key_2);
  EXPECT_EQ(session().answer(1), 2);
  EXPECT_EQ(jumpBox()->text(), QStringLiteral("1x2"));
  // Escape goes back to the ticked option when there is one.
  autoAdvance()->setChecked(false);
  press(Qt::Key_B);
  ASSERT_TRUE(tabTo(jumpBox()));
  press(Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), radio(2));
}

// A question number has no letters: the answer letters and Enter typed after a jump leave the box
// and act on the question it jumped to, while digits go on editing the number.
TEST_F(KeyboardTest, ALetterTypedAfterAJumpAnswersTheQuestionJumpedTo) {
  struct Case {
    const char* typed;  // into the jump box, one key at a time
    bool enter;         // then Enter
    bool autoAdvance;
    std::int32_t question;  // the question answered, 0 for none
    bank::AnswerCode answer;
    std::int32_t after;  // the question on show afterwards
    int focusedOption;   // the radio with the focus afterwards, 0 for the jump box
  };
  // km1: 1 to 40 are judgements, 41 to 100 single choices.
  const Case cases[] = {
      {"21a", false, true, 21, 1, 22, 1},  {"21a", false, false, 21, 1, 21, 1},
      {"45c", false, false, 45, 3, 45, 3}, {"7y", false, true, 7, 1, 8, 1},
      {"7n", false, false, 7, 2, 7, 2},    {"63d", false, true, 63, 4, 64, 1},
      {"88", false, false, 0, 0, 88, 0},   {"30", true, false, 0, 0, 30, 1},
  };
  for (const Case& c : cases) {
    sit(examtest::km1Paper());
    setAutoAdvance(c.autoAdvance);
    ASSERT_TRUE(tabTo(jumpBox()));
    type(QString::fromLatin1(c.typed));
    if (c.enter) press(Qt::Key_Return);
    const std::string typed = c.typed;
    EXPECT_EQ(jumpBox()->text().toStdString(), typed.substr(0, typed.find_first_not_of("0123456789")))
        << c.typed;
    for (std::int32_t n = 1; n <= paperSize(); ++n) {
      EXPECT_EQ(session().answer(n), n == c.question ? c.answer : 0) << c.typed << " question " << n;
    }
    EXPECT_EQ(session().currentQuestion(), c.after) << c.typed;
    QWidget* expected = c.focusedOption == 0 ? static_cast<QWidget*>(jumpBox()) : radio(c.focusedOption);
    EXPECT_EQ(QApplication::focusWidget(), expected) << c.typed;
  }
}

// Wherever the focus was, a key that moves puts it on the first option of the question it moved
// to, so that Space ticks that option rather than pressing a button.
TEST_F(KeyboardTest, AfterEveryMoveByKeyTheFocusIsOnTheQuestionsFirstOption) {
  struct Case {
    std::int32_t from;  // km4: 1 to 20 judgements, 21 to 45 single, 46 to 50 multiple choices
    const char* focus;  // where the focus is before the key
    int key;
    std::int32_t to;
  };
  const Case cases[] = {
      {50, "box2", Qt::Key_Home, 1},        {1, "radio2", Qt::Key_End, 50},
      {47, "box4", Qt::Key_Left, 46},        {46, "box3", Qt::Key_PageUp, 45},
      {45, "radio4", Qt::Key_Right, 46},     {20, "radio2", Qt::Key_PageDown, 21},
      {21, "next", Qt::Key_Left, 20},        {30, "previous", Qt::Key_Home, 1},
      {10, "card", Qt::Key_End, 50},         {12, "jump", Qt::Key_PageDown, 13},
      {12, "jump", Qt::Key_PageUp, 11},      {1, "readAloud", Qt::Key_Home, 1},
      {49, "autoAdvance", Qt::Key_Right, 50},
  };
  for (const Case& c : cases) {
    sit(examtest::km4Paper());
    goTo(c.from);
    const std::string focus = c.focus;
    QWidget* target = focus == "next"          ? button("nextQuestion")
                      : focus == "previous"    ? button("previousQuestion")
                      : focus == "readAloud"   ? button("readAloud")
                      : focus == "jump"        ? jumpBox()
                      : focus == "autoAdvance" ? autoAdvance()
                      : focus == "card"        ? static_cast<QWidget*>(card(c.from + 3))
                      : focus.rfind("box", 0) == 0
                          ? static_cast<QWidget*>(box(focus.back() - '0'))
                          : radio(focus.back() - '0');
    target->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), target) << c.focus;
    press(c.key);
    ASSERT_EQ(session().currentQuestion(), c.to) << c.from << " " << c.focus;
    const bool multiple = question(c.to).type == bank::MultipleChoice;
    QWidget* first = multiple ? static_cast<QWidget*>(box(1)) : radio(1);
    EXPECT_EQ(QApplication::focusWidget(), first) << c.from << " " << c.focus << " to " << c.to;
    // Space now ticks option A of the question moved to, and turns no page.
    press(Qt::Key_Space);
    EXPECT_EQ(session().answer(c.to), 1) << c.to;
  }
}

// The real result box, closed by its own key: a Space or Enter meant for the review must not
// press 重新出卷, which stands where 交卷 stood.
TEST_F(KeyboardTest, AfterTheResultBoxTheFocusIsOnTheQuestionNotOnANewPaper) {
  ui::QtDesktop qtDesktop;
  open(qtDesktop, {{examtest::km4Paper(), {}}, {examtest::km4Paper(), {}}});
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  ASSERT_TRUE(tabTo(button("submit")));
  bool boxSeen = false;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    boxSeen = box != nullptr;
    if (box != nullptr) QTest::keyClick(box, Qt::Key_Return);
  });
  press(Qt::Key_Space);
  ASSERT_TRUE(boxSeen);
  ASSERT_EQ(session().state(), State::Reviewing);
  // The desktop gives the window back its activation once the box is gone.
  EXPECT_EQ(window->focusWidget(), radio(1));
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_EQ(QApplication::focusWidget(), radio(1));
  for (const int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Right, Qt::Key_Space}) {
    press(key);
  }
  EXPECT_EQ(session().state(), State::Reviewing);
  EXPECT_EQ(drawer->draws, 1);
  EXPECT_EQ(session().currentQuestion(), 2);
  // 重新出卷 is still reached by Tab.
  ASSERT_TRUE(tabTo(button("newPaper")));
  press(Qt::Key_Space);
  ASSERT_TRUE(uitest::waitForPaper(*window));
  EXPECT_EQ(drawer->draws, 2);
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
  const QImage current = card(1)->grab().toImage();
  EXPECT_NE(currentFocused, current);
  // On the current card's own colours the focus is a solid frame in the text colour, at least
  // two pixels wide, and nothing else differs: the colours of the card stay as they are.
  const QRect frame = current.rect().adjusted(ui::kFocusFrameInset, ui::kFocusFrameInset,
                                              -ui::kFocusFrameInset, -ui::kFocusFrameInset);
  const QRect inside = frame.adjusted(2, 2, -2, -2);
  const QColor white = ui::toQColor(ui::kWhite);
  int framePixels = 0;
  for (int y = 0; y < current.height(); ++y) {
    for (int x = 0; x < current.width(); ++x) {
      const bool onFrame = frame.contains(x, y) && !inside.contains(x, y);
      if (onFrame) {
        ++framePixels;
        EXPECT_EQ(currentFocused.pixelColor(x, y), white) << x << "," << y;
      } else {
        EXPECT_EQ(currentFocused.pixel(x, y), current.pixel(x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_GT(framePixels, 2 * (frame.width() + frame.height()));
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
