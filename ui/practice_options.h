#pragma once
// The options of a practice question, one row each, laid out down the page: radio buttons for a
// judgement or a single choice, check boxes for a multiple choice, with the texts the exam shows.
// Once the answer is judged a row is marked: green with "✓ 正确答案" for a correct option, red
// with "✗ 你的答案" for an option chosen that is not, and in a multiple choice amber with
// "✓ 正确答案（漏选）" for a correct option the candidate left out; the marks are in the row's
// text too, so a screen reader and a colour-blind candidate get them. The colours are the row's
// palette, not a style sheet, so that the row's font follows the window's zoom.

#include <QWidget>
#include <array>
#include <cstdint>

#include "practice/practice_session.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace ui {

class PracticeOptions final : public QWidget {
  Q_OBJECT

 public:
  enum class Mark { None, Right, Wrong, Missed };

  explicit PracticeOptions(QWidget* parent = nullptr);

  // The rows of the question's controls, unticked and unmarked.
  void showQuestion(const practice::PracticeScreen& screen);
  void showTicks(const exam::OptionTicks& ticks);
  void showMarks(const practice::PracticeFeedback& feedback);

  // As a click on option k's row (1 to 4), when it shows one.
  void clickOption(std::int32_t k);
  // The focus to the shown row step places from the focus; false when the focus is on none.
  bool moveFocus(const QWidget* focus, int step);
  // The focus to the first row shown.
  void focusFirst();

  Mark mark(std::int32_t k) const { return marks_[static_cast<std::size_t>(k - 1)]; }
  // The control that shows option k: its radio or its box, whichever the question uses.
  QAbstractButton* option(std::int32_t k) const;

 signals:
  void optionChosen(std::int32_t k);   // a radio
  void optionToggled(std::int32_t k);  // a check box

 private:
  void showRow(std::int32_t k);

  QButtonGroup* radioGroup_ = nullptr;
  std::array<QRadioButton*, 4> radios_{};
  std::array<QCheckBox*, 4> boxes_{};
  exam::OptionControls controls_;
  exam::OptionTicks ticks_;
  std::array<Mark, 4> marks_{};
  bool judged_ = false;  // a judged question's rows keep their ticks against clicks
};

}  // namespace ui
