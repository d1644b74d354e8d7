#pragma once
// Whole exams in the window: banks whose answers vary within each type, answering a question
// through the controls a candidate would click, and the card's one highlighted button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_looks.h"
#include "exam_window_fixture.h"
#include "ui/number_text.h"

namespace uitest {

// How a candidate enters an answer.
enum class Input { Radios, Buttons };

class ExamSessionTest : public ExamWindowTest {
 protected:
  static constexpr std::int32_t kMultipleAnswers[] = {13, 24, 134, 2, 1234, 3};

  // km1: 45 judgement (1 and 2 in turn), 70 single choice (1 to 4 in turn).
  static std::vector<testbank::Question> km1Varied() {
    auto shiti = testbank::questions(0, 1, 45);
    for (auto& q : shiti) q.answer = q.id % 2 + 1;
    auto single = testbank::questions(1, 101, 70);
    for (auto& q : single) q.answer = q.id % 4 + 1;
    shiti.insert(shiti.end(), single.begin(), single.end());
    return shiti;
  }

  // km4: 22 judgement, 27 single choice, 6 multiple choice with the answers above.
  static std::vector<testbank::Question> km4Varied() {
    auto shiti = testbank::questions(0, 1, 22);
    for (auto& q : shiti) q.answer = q.id % 2 + 1;
    auto single = testbank::questions(1, 101, 27);
    for (auto& q : single) q.answer = q.id % 4 + 1;
    auto multiple = testbank::questions(2, 201, 6);
    for (auto& q : multiple) q.answer = kMultipleAnswers[q.id - 201];
    shiti.insert(shiti.end(), single.begin(), single.end());
    shiti.insert(shiti.end(), multiple.begin(), multiple.end());
    return shiti;
  }

  // A radio button or a check box takes clicks on its mark and caption only, not on the blank
  // rest of its width: click on the mark, as a candidate would.
  using ExamWindowTest::click;
  void click(ui::ControlRef ref) {
    QWidget* w = widget(ref);
    const ui::ControlKind kind = form().kind(ref);
    const bool option = kind == ui::ControlKind::RadioButton || kind == ui::ControlKind::CheckBox;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier,
                      option ? QPoint(8, w->height() / 2) : w->rect().center());
  }

  std::int32_t recordCount() { return window->paper().recordCount(); }
  ui::ControlRef card(std::int32_t n) { return window->cardButtons[n]; }
  ui::ControlRef radio(std::int32_t k) { return window->optionRadios[k]; }
  ui::ControlRef box(std::int32_t k) { return window->optionChecks[k]; }
  ui::ControlRef letter(std::int32_t k) { return window->letterButtons[k]; }
  ui::ControlRef judge(std::int32_t k) { return window->judgeButtons[k]; }
  bool checked(ui::ControlRef ref) { return form().checked(ref); }
  bool shown(ui::ControlRef ref) { return form().visible(ref); }
  bool shown(const char* name) { return form().visible(named(name)); }
  void setAutoAdvance(bool on) { form().setChecked(named("自动下一题"), on); }
  void goTo(std::int32_t number) { click(card(number)); }
  std::string titleOf(std::int32_t number) {
    return ui::decimalText(number) + "、" + paperText(number - 1, "title");
  }
  std::string timeText() { return caption(named("标签时间")); }
  void tick() { form().raise(named("时钟1"), ui::Event::Tick); }

  // The options ticked on screen, as an answer code: radios, else check boxes.
  std::int32_t tickedOptions() {
    std::string digits;
    for (std::int32_t k = 1; k <= 4; ++k) {
      if (checked(radio(k)) || checked(box(k))) digits += static_cast<char>('0' + k);
    }
    return ui::readInteger(digits);
  }

  // Enters code for the question on show by clicks; the kind of controls follows the question's
  // type. A single answer may advance; a multiple choice never does.
  void enter(std::int32_t code, Input input) {
    const std::string digits = ui::decimalText(code);
    switch (exam().currentType) {
      case 0:
        if (input == Input::Radios) {
          click(radio(code));
        } else {
          click(judge(code));
        }
        break;
      case 1:
        click(input == Input::Radios ? radio(code) : letter(code));
        break;
      default:
        for (const char digit : digits) {
          const std::int32_t k = digit - '0';
          click(input == Input::Radios ? box(k) : letter(k));
        }
        break;
    }
  }

  // Answers every question of the paper from question 1 on, moving on by auto-advance or by
  // 下一题; question n gets the bank's answer when right(n) and another one otherwise. Returns
  // the number of right answers stored.
  template <typename Right>
  int sitExam(Right right, Input input) {
    const std::int32_t count = recordCount();
    int rightCount = 0;
    goTo(1);
    for (std::int32_t n = 1; n <= count; ++n) {
      EXPECT_EQ(exam().currentQuestion, n);
      const std::int32_t answer = paperInteger(n - 1, "answer");
      const bool isRight = right(n);
      enter(isRight ? answer : wrongAnswer(exam().currentType, answer), input);
      rightCount += isRight ? 1 : 0;
      if (exam().currentQuestion == n && n < count) click("下一题");
    }
    return rightCount;
  }

  static std::int32_t wrongAnswer(std::int32_t type, std::int32_t answer) {
    if (type == 0) return answer == 1 ? 2 : 1;
    if (type == 1) return answer % 4 + 1;
    return answer == 13 ? 24 : 13;
  }

  // Exactly one card has the current look, and it is the card of currentQuestion.
  testing::AssertionResult oneCurrentCard() {
    std::vector<std::int32_t> current;
    for (std::int32_t n = 1; n <= 100; ++n) {
      const ui::ControlRef c = window->cardButtons[n];
      if (!c.empty() && hasLook(form(), c, ui::CardLook::Current)) current.push_back(n);
    }
    if (current.size() == 1 && current.front() == exam().currentQuestion) {
      return testing::AssertionSuccess();
    }
    auto failure = testing::AssertionFailure();
    failure << "currentQuestion " << exam().currentQuestion << ", cards with the current look:";
    for (const std::int32_t n : current) failure << ' ' << n;
    return failure;
  }
};

}  // namespace uitest
