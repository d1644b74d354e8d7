// What a screen reader sees of the window, read through Qt's accessibility interfaces.

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "access_fixture.h"
#include "heard_notifications.h"
#include "ui/owner_drawn_button.h"
#include "ui/qt_desktop.h"
#include "ui/screen_reader.h"

namespace uitest {
namespace {

QAccessibleInterface* reader(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

std::string name(QObject* object) { return reader(object)->text(QAccessible::Name).toStdString(); }

std::string description(QObject* object) {
  return reader(object)->text(QAccessible::Description).toStdString();
}

// The names a reader goes through, in the order of the tree, passing over what is not showing.
std::vector<std::string> heard(QAccessibleInterface* node) {
  std::vector<std::string> words;
  if (node == nullptr || node->state().invisible) return words;
  if (const QString n = node->text(QAccessible::Name); !n.isEmpty()) words.push_back(n.toStdString());
  for (int i = 0; i < node->childCount(); ++i) {
    for (std::string& w : heard(node->child(i))) words.push_back(std::move(w));
  }
  return words;
}

class AccessibilityTest : public AccessTest {};

// Every move is announced with the question's number, type, text and options: by the keys, by
// a click on 下一题 and by the move after an answer; and an answer by key puts the focus on the
// option answered.
TEST_F(AccessibilityTest, EveryMoveAnnouncesTheNewQuestionAndTheFocusFollowsTheAnswer) {
  HeardNotifications heard;
  sit(examtest::km4Paper());
  const auto last = [&] { return heard.last(); };
  EXPECT_TRUE(QTest::qWaitFor([&] { return last() == session().readAloudText(); })) << last();
  EXPECT_EQ(last().rfind("第1题，判断题。题0-1。", 0), 0U) << last();
  press(Qt::Key_Right);
  EXPECT_TRUE(QTest::qWaitFor([&] { return last() == session().readAloudText(); })) << last();
  EXPECT_EQ(last().rfind("第2题，判断题。", 0), 0U) << last();
  press(Qt::Key_A);  // auto-advance on: to 3
  ASSERT_EQ(session().currentQuestion(), 3);
  EXPECT_TRUE(QTest::qWaitFor([&] { return last() == session().readAloudText(); })) << last();
  click(button("nextQuestion"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return last() == session().readAloudText(); })) << last();
  EXPECT_EQ(last().rfind("第4题", 0), 0U) << last();
  press(Qt::Key_End);
  EXPECT_TRUE(QTest::qWaitFor([&] { return last() == session().readAloudText(); })) << last();
  EXPECT_NE(last().find("D，205D"), std::string::npos) << last();
  autoAdvance()->setChecked(false);
  press(Qt::Key_C);
  EXPECT_EQ(QApplication::focusWidget(), box(3));
  press(Qt::Key_Home);
  press(Qt::Key_N);
  EXPECT_EQ(QApplication::focusWidget(), radio(2));
}

TEST_F(AccessibilityTest, TheQuestionAndItsOptionsAreNamedInChinese) {
  sit(examtest::km4Paper());
  EXPECT_EQ(name(label("questionText")), "第1题，判断题：题0-1");
  EXPECT_EQ(name(radio(1)), "A：1A");
  EXPECT_EQ(name(radio(2)), "B：1B");
  EXPECT_EQ(reader(radio(1))->role(), QAccessible::RadioButton);
  EXPECT_EQ(name(judge(1)), "正确");
  EXPECT_NE(description(judge(1)).find("Y"), std::string::npos);
  autoAdvance()->setChecked(false);
  press(Qt::Key_End);
  EXPECT_EQ(name(label("questionText")), "第50题，多选题：题2-205");
  EXPECT_EQ(name(box(3)), "C：205C");
  EXPECT_EQ(reader(box(3))->role(), QAccessible::CheckBox);
  EXPECT_EQ(name(letter(4)), "选 D");
  EXPECT_EQ(description(letter(4)), "选 D（D 或 4）");
  press(Qt::Key_PageUp);
  EXPECT_EQ(name(label("questionText")), "第49题，多选题：题2-204");
  press(Qt::Key_Home);
  for (int i = 0; i < 20; ++i) press(Qt::Key_Right);
  EXPECT_EQ(name(label("questionText")), "第21题，单选题：题1-101");
  EXPECT_EQ(name(radio(4)), "D：101D");
}

TEST_F(AccessibilityTest, TheCardsAreButtonsNamedByTheStateOfTheirQuestion) {
  sit(examtest::km4Paper());
  EXPECT_EQ(reader(card(1))->role(), QAccessible::Button);
  EXPECT_EQ(name(card(1)), "第1题，当前题");
  EXPECT_EQ(name(card(2)), "第2题，未作答");
  EXPECT_EQ(name(card(50)), "第50题，未作答");
  press(Qt::Key_Y);  // answers 1 and moves on
  EXPECT_EQ(name(card(1)), "第1题，已作答");
  EXPECT_EQ(name(card(2)), "第2题，当前题");
  press(Qt::Key_Right);
  EXPECT_EQ(name(card(2)), "第2题，未作答");
  // The card frame holds them as buttons a reader can list.
  QAccessibleInterface* frame = reader(cardFrame());
  int buttons = 0;
  for (int i = 0; i < frame->childCount(); ++i) {
    if (frame->child(i)->role() == QAccessible::Button) ++buttons;
  }
  EXPECT_EQ(buttons, 50);
  // In review the cards say right and wrong: question 1 was answered 1, its answer is 2.
  button("submit")->click();
  EXPECT_EQ(name(card(1)), "第1题，当前题，答错");
  EXPECT_EQ(name(card(2)), "第2题，答错");
  press(Qt::Key_Right);
  EXPECT_EQ(name(card(1)), "第1题，答错");
  EXPECT_EQ(examtest::km4Paper().questions[0].answer, 2);
  card(3)->click();
  button("newPaper")->click();
  ASSERT_TRUE(uitest::waitForPaper(*window));
  EXPECT_EQ(name(card(2)), "第2题，未作答");
}

TEST_F(AccessibilityTest, RightAnswersAreNamedRight) {
  sit(examtest::km1Paper());
  press(Qt::Key_B);  // question 1's answer is 1 % 2 + 1 = 2
  button("submit")->click();
  EXPECT_EQ(name(card(1)), "第1题，当前题，答对");
  press(Qt::Key_Right);
  EXPECT_EQ(name(card(2)), "第2题，当前题，答错");
  EXPECT_EQ(name(card(1)), "第1题，答对");
}

// Qt tells a screen reader of every new text of a label that has no accessible name of its
// own; the clock keeps one fixed name, so its ticks are not announced, and the reader that asks
// gets the time of the moment.
TEST_F(AccessibilityTest, TheClockIsReadInWordsButNotAnnouncedEverySecond) {
  sit(examtest::km1Paper());
  EXPECT_EQ(name(label("time")), "剩余时间");
  tick();
  EXPECT_EQ(name(label("time")), "剩余时间45分0秒");
  for (int second = 1; second <= 27; ++second) {
    clock.time += 1.0 / 86400;
    tick();
    EXPECT_EQ(label("time")->accessibleName().toStdString(), "剩余时间");
  }
  EXPECT_EQ(label("time")->text().toStdString(), "44:33");
  EXPECT_EQ(name(label("time")), "剩余时间44分33秒");
  EXPECT_EQ(reader(label("time"))->role(), QAccessible::StaticText);
  clock.time += 45.0 / 1440;
  tick();
  EXPECT_EQ(name(label("time")), "已超时27秒");
  clock.time += 61.0 / 86400;
  tick();
  EXPECT_EQ(name(label("time")), "已超时1分28秒");
  EXPECT_EQ(label("time")->accessibleName().toStdString(), "剩余时间");
}

TEST_F(AccessibilityTest, TheReviewSaysTheVerdictAndTheCorrectAnswerOnce) {
  sit(examtest::km4Paper());
  button("submit")->click();
  EXPECT_EQ(name(label("verdict")), "您没有作答");
  EXPECT_EQ(name(label("correctAnswer")), "正确答案：错");
  // The label 正确答案： stands on the screen, but a reader hears its words with the answer.
  EXPECT_TRUE(label("correctLabel")->isVisible());
  EXPECT_TRUE(reader(label("correctLabel"))->state().invisible);
  const std::vector<std::string> words = heard(reader(window.get()));
  const auto saying = [&](const std::string& part) {
    return std::count_if(words.begin(), words.end(), [&](const std::string& w) {
      return w.find(part) != std::string::npos;
    });
  };
  EXPECT_EQ(saying("正确答案"), 1);
  EXPECT_EQ(saying("您没有作答"), 1);
  EXPECT_EQ(saying("第1题，当前题，答错"), 1);
  press(Qt::Key_End);
  EXPECT_EQ(name(label("correctAnswer")), "正确答案：ABCD");
  EXPECT_EQ(name(label("score")), "本次得分:0分");
  EXPECT_EQ(name(button("newPaper")), "重新出卷");
  EXPECT_NE(description(button("newPaper")).find("Tab"), std::string::npos);
  EXPECT_EQ(name(explainButton()), "查看题解");
}

TEST_F(AccessibilityTest, EveryControlOfTheNavigationRowIsNamedAndDescribedWithItsKeys) {
  sit(examtest::km1Paper());
  struct Expected {
    QWidget* control;
    const char* name;
    const char* keys;  // a part of the description
  };
  const Expected expected[] = {
      {button("previousQuestion"), "上一题", "← 或 PageUp"},
      {button("nextQuestion"), "下一题", "→ 或 PageDown"},
      {button("readAloud"), "朗读", "（R）"},
      {jumpBox(), "跳转到第几题", "Esc"},
      {autoAdvance(), "答题后下一题", "Tab"},
      {button("submit"), "交卷", "空格"},
      {card(7), "第7题，未作答", "Home"},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(name(e.control), e.name);
    EXPECT_NE(description(e.control).find(e.keys), std::string::npos)
        << e.name << ": " << description(e.control);
    EXPECT_EQ(e.control->toolTip(), reader(e.control)->text(QAccessible::Description));
  }
  // The zoom keys are the window's, not every question's.
  EXPECT_NE(description(window.get()).find("Ctrl+加号"), std::string::npos);
  EXPECT_EQ(description(label("questionText")).find("Ctrl"), std::string::npos);
  EXPECT_EQ(name(label("questionText")), "第1题，判断题：题0-1");
}

TEST_F(AccessibilityTest, TheResultBoxIsNamedByItsCaptionAndSaysTheResult) {
  ui::QtDesktop qtDesktop;
  std::string boxName, boxDescription;
  QAccessible::Role role = QAccessible::NoRole;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    boxName = name(box);
    boxDescription = description(box);
    role = reader(box)->role();
    box->button(QMessageBox::Ok)->click();
  });
  qtDesktop.messageBox("恭喜您考试过关,您的得分为:95分", "信息：");
  EXPECT_EQ(boxName, "信息：");
  EXPECT_EQ(boxDescription, "恭喜您考试过关,您的得分为:95分");
  EXPECT_TRUE(role == QAccessible::Dialog || role == QAccessible::AlertMessage) << role;
}

}  // namespace
}  // namespace uitest
