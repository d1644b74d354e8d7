// A monkey at the running exam: thousands of random clicks and keystrokes on whatever the window
// shows, with the clock moving now and then; a new paper arrives a few steps after it is asked
// for. Message boxes are answered at once. After every step the program must still run with
// exactly one highlighted card, that of currentQuestion, and no step taken while a paper is drawn
// answers.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QWidget>
#include <iterator>
#include <map>
#include <random>
#include <vector>

#include "bank/ole_date.h"
#include "exam_window_fixture.h"
#include "ui/picture_box.h"

namespace {

using uitest::ExamWindowTest;

constexpr int kSteps = 4000;
constexpr qint64 kTimeBoundMs = 120000;

class Monkey {
 public:
  Monkey(ui::ExamWindow& window, examtest::FakeClock& clock, std::uint32_t seed)
      : window_(window), clock_(clock), random_(seed) {}

  // One random act; returns what it did, for the failure message.
  std::string act() {
    if (window_.session().state() == exam::State::Drawing && pick(4) == 0) return waitForPaper();
    const int dice = pick(100);
    if (dice < 55) return clickControl();
    if (dice < 70) return clickAnywhere();
    if (dice < 90) return typeKey();
    return moveClock();
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // The window's controls in groups of a kind: a hundred card buttons would otherwise draw
  // nearly every click.
  std::vector<std::vector<QWidget*>> groups() const {
    std::vector<QWidget*> cards, radios, boxes, letters, judgements;
    for (std::int32_t n = 1; n <= 100; ++n) {
      if (auto* card = uitest::findControl<QWidget>(window_, uitest::numbered("card", n))) {
        cards.push_back(card);
      }
    }
    for (std::int32_t k = 1; k <= 4; ++k) {
      radios.push_back(control(uitest::numbered("optionRadio", k)));
      boxes.push_back(control(uitest::numbered("optionBox", k)));
      letters.push_back(control(uitest::numbered("letter", k)));
    }
    judgements = {control(uitest::numbered("judgement", 1)),
                  control(uitest::numbered("judgement", 2))};
    std::vector<std::vector<QWidget*>> all = {cards, radios, boxes, letters, judgements};
    for (const char* single : {"questionText", "picture", "explain", "verdict", "time",
                               "previousQuestion", "nextQuestion", "submit", "newPaper", "jump",
                               "score", "autoAdvance", "answerCard"}) {
      all.push_back({control(QString::fromLatin1(single))});
    }
    return all;
  }

  QWidget* control(const QString& name) const { return uitest::control<QWidget>(window_, name); }

  QWidget* anyControl() {
    std::vector<std::vector<QWidget*>> shown;
    for (const auto& group : groups()) {
      std::vector<QWidget*> visible;
      for (QWidget* w : group) {
        if (w->isVisible()) visible.push_back(w);
      }
      if (!visible.empty()) shown.push_back(visible);
    }
    if (shown.empty()) return &window_;
    const auto& members = shown[static_cast<std::size_t>(pick(static_cast<int>(shown.size())))];
    return members[static_cast<std::size_t>(pick(static_cast<int>(members.size())))];
  }

  QPoint pointIn(const QWidget* w) {
    return QPoint(pick(std::max(1, w->width())), pick(std::max(1, w->height())));
  }

  // Option controls take clicks on their mark and caption only; half the clicks on them land
  // there, the rest anywhere on them.
  std::string clickControl() {
    QWidget* w = anyControl();
    QPoint p = pointIn(w);
    const auto* button = qobject_cast<QAbstractButton*>(w);
    if (button != nullptr && button->isCheckable() && pick(2) == 0) p.setX(pick(std::min(40, w->width())));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p);
    return "click on " + describe(w);
  }

  std::string clickAnywhere() {
    const QPoint p = pointIn(&window_);
    QWidget* w = window_.childAt(p);
    if (w == nullptr) w = &window_;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->mapFrom(&window_, p));
    return "click at " + std::to_string(p.x()) + "," + std::to_string(p.y()) + " on " + describe(w);
  }

  std::string typeKey() {
    static const QString kTyped[] = {"1", "2", "5", "9", "0", "-", ".", "e", "x", " ",
                                     "１", "２", "０", "　", "100", "101", "50"};
    static constexpr Qt::Key kKeys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Backspace,
                                        Qt::Key_Delete, Qt::Key_Tab, Qt::Key_Up, Qt::Key_Down};
    QWidget* w = anyControl();
    if (qobject_cast<QLineEdit*>(w) != nullptr && pick(3) > 0) {
      const QString& text = kTyped[pick(static_cast<int>(std::size(kTyped)))];
      // QTest turns only ASCII into keys; full-width characters go in as the text of a key.
      for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
          QTest::keyClick(w, ch.toLatin1());
        } else {
          QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
      }
      return "typing \"" + text.toStdString() + "\" into " + describe(w);
    }
    const Qt::Key key = kKeys[pick(static_cast<int>(std::size(kKeys)))];
    QTest::keyClick(w, key);
    return "key " + std::to_string(key) + " on " + describe(w);
  }

  std::string moveClock() {
    const int seconds = pick(7201) - 3600;
    clock_.time = bank::addSeconds(clock_.time, seconds);
    QMetaObject::invokeMethod(uitest::control<QTimer>(window_, QStringLiteral("clock")),
                              "timeout");
    return "clock moved by " + std::to_string(seconds) + " s and a tick";
  }

  // Until then every step comes while the paper asked for is drawn: the monkey's clicks and
  // keys let no events run.
  std::string waitForPaper() {
    uitest::waitForPaper(window_);
    return "a wait for the paper asked for";
  }

  std::string describe(const QWidget* w) const {
    if (w == &window_) return "the window";
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return std::string(w->metaObject()->className()) +
           (button != nullptr ? " " + button->text().toStdString() : std::string());
  }

  ui::ExamWindow& window_;
  examtest::FakeClock& clock_;
  std::mt19937 random_;
};

class MonkeyTest : public ExamWindowTest, public testing::WithParamInterface<const char*> {
 protected:
  std::vector<std::int32_t> storedAnswers() {
    std::vector<std::int32_t> stored;
    for (std::int32_t n = 1; n <= 100; ++n) stored.push_back(session().answer(n));
    return stored;
  }
};

TEST_P(MonkeyTest, RandomClicksAndKeysKeepOneCurrentCard) {
  const std::string bankKind = GetParam();
  if (bankKind == "km1") {
    open(examtest::km1Paper());
  } else {
    // Too small for its paper: 47 questions on a card of 100 buttons.
    open(examtest::paper("km4", examtest::concat({examtest::questions(0, 1, 20, 2),
                                                  examtest::questions(1, 101, 25, 3),
                                                  examtest::questions(2, 201, 2, 24)})));
  }
  QWidget* top = window.get();
  Monkey monkey(*window, clock, 20261211);
  QElapsedTimer elapsed;
  elapsed.start();
  int steps = 0;
  int submissions = 0;
  std::size_t boxes = 0;
  int answerChanges = 0;
  int drawingSteps = 0;
  for (; steps < kSteps && elapsed.elapsed() < kTimeBoundMs; ++steps) {
    const auto before = storedAnswers();
    const std::string what = monkey.act();
    const bool answersChanged = storedAnswers() != before;
    answerChanges += answersChanged ? 1 : 0;
    ASSERT_TRUE(oneCurrentCard()) << "after step " << steps << ": " << what;
    ASSERT_TRUE(top->isVisible());
    const auto state = session().state();
    ASSERT_TRUE(state == exam::State::Answering || state == exam::State::Reviewing ||
                state == exam::State::Drawing);
    if (state == exam::State::Drawing) {
      ++drawingSteps;
      ASSERT_FALSE(answersChanged) << "while drawing: " << what;
    }
    ASSERT_EQ(shown(button("submit")), state == exam::State::Answering);
    if (desktop.boxes.size() != boxes) {
      boxes = desktop.boxes.size();
      ++submissions;
      ASSERT_EQ(state, exam::State::Reviewing) << "a box outside submission: " << desktop.boxes.back().text;
    }
  }
  // The monkey got around: many steps, and the exam went through submissions and new papers,
  // acting while they were drawn too.
  EXPECT_GE(steps, 1000);
  EXPECT_GT(submissions, 2);
  EXPECT_GT(answerChanges, 100);
  EXPECT_GT(drawingSteps, 0);
  RecordProperty("steps", steps);
  RecordProperty("submissions", submissions);
  RecordProperty("answerChanges", answerChanges);
  RecordProperty("drawingSteps", drawingSteps);
}

INSTANTIATE_TEST_SUITE_P(Banks, MonkeyTest, testing::Values("km1", "km4short"));

}  // namespace
