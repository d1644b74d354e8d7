#pragma once
// The options of the question on show and the buttons that answer it: four radio buttons and
// four check boxes at the same places, the letter buttons A to D and the judgement buttons 正确
// and 错误, all on the window. Which of them show, their captions and their ticks are the
// session's to say; a click on one is told on as the candidate's answer.

#include <QObject>
#include <array>
#include <cstdint>
#include <vector>

#include "exam/session.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ui {

class ZoomGeometry;

class OptionPanel final : public QObject {
  Q_OBJECT

 public:
  // The controls, hidden until a question shows them; the geometry must outlive the panel.
  OptionPanel(QWidget* window, ZoomGeometry& geometry);

  // The controls of the question's type with their captions, every one unticked.
  void showQuestion(const exam::QuestionScreen& screen);
  void showTicks(const exam::OptionTicks& ticks);

  // As a click on the control that option k (1 to 4) shows, when it shows one.
  void clickOption(std::int32_t k);
  // As a click on 正确 or 错误, when they show.
  void clickJudgement(bool isTrue);

  // The focus to the shown option step places from the focus; false when the focus is on no
  // shown option.
  bool moveFocus(const QWidget* focus, int step);
  // The focus to the ticked option, else to the first one shown; false when none shows.
  bool focusAnswer(const exam::OptionTicks& ticks);
  // The focus to the first option shown; false when none shows.
  bool focusFirst();
  // The focus to option k (1 to 4) when it shows; false when it does not.
  bool focusOption(std::int32_t k);

  // The controls in the order of the Tab key.
  std::vector<QWidget*> tabOrder() const;

 signals:
  void optionChosen(std::int32_t k);   // a radio
  void optionToggled(std::int32_t k);  // a check box
  void letterPressed(std::int32_t k);  // A to D
  void judged(bool isTrue);            // 正确 or 错误

 private:
  void makeControls(QWidget* window, ZoomGeometry& geometry);
  void connectControls();
  void describeControls();
  // The radios and boxes the question on show uses, in reading order.
  std::vector<QAbstractButton*> shownOptions() const;

  QButtonGroup* radioGroup_ = nullptr;
  std::array<QRadioButton*, 4> radios_{};
  std::array<QCheckBox*, 4> boxes_{};
  std::array<QPushButton*, 4> letters_{};
  std::array<QPushButton*, 2> judgements_{};

  // What the session last asked the controls to be.
  exam::OptionControls controls_;
};

}  // namespace ui
