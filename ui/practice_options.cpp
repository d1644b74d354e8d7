/*
 * Shows a practice question's four option rows. Each row has a radio and a check box, both built
 * once, and the question's controls decide which one shows. showQuestion takes the controls and
 * clears ticks and marks. showTicks mirrors the session's ticks, and showMarks gives each row its
 * mark from the feedback and redraws it. showQuestion must come first, because showMarks and
 * option read the controls it stores. Clicks become optionChosen or optionToggled, except on a
 * judged question.
 */
#include "ui/practice_options.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>
#include <string>
#include <vector>

#include "bank/question_bank.h"
#include "exam/spoken_text.h"
#include "ui/designed_control.h"
#include "ui/key_map.h"
#include "ui/option_focus.h"
#include "ui/option_ticks.h"

namespace ui {
namespace {

// Options run from 1 to 4, so option 1 is index 0.
std::size_t indexOf(std::int32_t k) { return static_cast<std::size_t>(k - 1); }

// Light enough that the dark text keeps its contrast.
struct RowColours {
  QColor background;
  QColor text;
};

// Mark::None has no colours, and showRow then puts back the default palette.
std::optional<RowColours> coloursOf(PracticeOptions::Mark mark) {
  switch (mark) {
    case PracticeOptions::Mark::Right: return RowColours{QColor(0xdc, 0xf2, 0xdc), QColor(0x11, 0x61, 0x1a)};
    case PracticeOptions::Mark::Wrong: return RowColours{QColor(0xfa, 0xdc, 0xdc), QColor(0xa3, 0x15, 0x15)};
    case PracticeOptions::Mark::Missed: return RowColours{QColor(0xfb, 0xec, 0xc8), QColor(0x6e, 0x45, 0x00)};
    case PracticeOptions::Mark::None: break;
  }
  return std::nullopt;
}

// A digit of the answer code names the option.
bool names(std::int32_t code, std::int32_t k) {
  // The answer code 134 names options 1, 3 and 4 but not 2. Each option is a single digit.
  return std::to_string(code).find(static_cast<char>('0' + k)) != std::string::npos;
}

// The leading spaces set the mark apart from the caption, both in the row's text and in its
// accessible name. None adds nothing.
std::string markText(PracticeOptions::Mark mark) {
  switch (mark) {
    case PracticeOptions::Mark::Right: return "    ✓ 正确答案";
    case PracticeOptions::Mark::Wrong: return "    ✗ 你的答案";
    case PracticeOptions::Mark::Missed: return "    ✓ 正确答案（漏选）";
    case PracticeOptions::Mark::None: break;
  }
  return {};
}

}  // namespace

PracticeOptions::PracticeOptions(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  radioGroup_ = new QButtonGroup(this);
  // Both controls of every option start hidden; showRow shows the one the question uses.
  for (std::int32_t k = 1; k <= 4; ++k) {
    const std::size_t i = indexOf(k);
    radios_[i] = new QRadioButton(this);
    radios_[i]->setObjectName(QStringLiteral("practiceRadio%1").arg(k));
    boxes_[i] = new QCheckBox(this);
    boxes_[i]->setObjectName(QStringLiteral("practiceBox%1").arg(k));
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(radios_[i]), static_cast<QAbstractButton*>(boxes_[i])}) {
      b->hide();
      layout->addWidget(b);
    }
    // Only the radios join the group, so a single choice holds one tick, while the check boxes
    // tick on their own.
    radioGroup_->addButton(radios_[i]);
    const std::string choose = "选 " + std::string(exam::optionLetter(k));
    radios_[i]->setToolTip(keyHints({{choose, optionAction(k)}}));
    boxes_[i]->setToolTip(keyHints({{choose + "，再按一次不选", optionAction(k)}}));
    // A judged question's rows keep what was judged: a click puts the ticks back.
    connect(radios_[i], &QAbstractButton::clicked, this, [this, k] {
      // After judging, Qt has already flipped the clicked control. Putting ticks_ back undoes
      // that, and nothing reaches the session.
      if (judged_) return showTicks(ticks_);
      emit optionChosen(k);
    });
    connect(boxes_[i], &QAbstractButton::clicked, this, [this, k] {
      if (judged_) return showTicks(ticks_);
      emit optionToggled(k);
    });
  }
}

void PracticeOptions::showQuestion(const practice::PracticeScreen& screen) {
  controls_ = screen.controls;
  judged_ = false;
  marks_ = {};
  for (std::int32_t k = 1; k <= 4; ++k) showRow(k);
  showTicks(exam::OptionTicks{});
}

void PracticeOptions::showTicks(const exam::OptionTicks& ticks) {
  ticks_ = ticks;
  showOptionTicks(*radioGroup_, radios_, boxes_, ticks);
}

void PracticeOptions::showMarks(const practice::PracticeFeedback& feedback) {
  judged_ = true;
  for (std::int32_t k = 1; k <= 4; ++k) {
    const std::size_t i = indexOf(k);
    // Missed applies only to a check-box row outside memorise mode, for an option the given code
    // has no digit for. Example: correct options 1 and 3 with 1 given marks option 3 Missed.
    const bool missed = controls_.boxes[i] && !feedback.memorised && !names(feedback.given, k);
    // A correct option wins over a given one. A given option that is not correct is Wrong, and any
    // other option is None.
    marks_[i] = feedback.correctOptions[i] ? (missed ? Mark::Missed : Mark::Right)
                : feedback.givenOptions[i] ? Mark::Wrong
                                           : Mark::None;
    showRow(k);
  }
}

// The row's text, name and colour from its caption and its mark.
void PracticeOptions::showRow(std::int32_t k) {
  const std::size_t i = indexOf(k);
  // The row shows its radio when the controls give it one, and otherwise its box. When neither
  // flag is set, both controls are hidden.
  const bool radio = controls_.radios[i];
  QAbstractButton* shown = radio ? static_cast<QAbstractButton*>(radios_[i]) : boxes_[i];
  radios_[i]->setVisible(radio);
  boxes_[i]->setVisible(controls_.boxes[i]);
  const auto& caption = radio ? controls_.radioCaptions[i] : controls_.boxCaptions[i];
  // Without a caption, the row's text, name and palette stay as they were.
  if (!caption) return;
  const std::string mark = markText(marks_[i]);
  shown->setText(qtext(std::string(exam::optionLetter(k)) + "、" + *caption + mark));
  shown->setAccessibleName(qtext(exam::optionName(k, *caption) + mark));
  const std::optional<RowColours> colours = coloursOf(marks_[i]);
  // Auto fill makes the Window colour paint the row's background.
  shown->setAutoFillBackground(colours.has_value());
  if (!colours) {
    shown->setPalette(QPalette());  // the window's again
    return;
  }
  QPalette palette = shown->palette();
  palette.setColor(QPalette::Window, colours->background);
  palette.setColor(QPalette::WindowText, colours->text);
  // The text colour goes into both WindowText and ButtonText, so it shows whichever role the style
  // draws the label with.
  palette.setColor(QPalette::ButtonText, colours->text);
  shown->setPalette(palette);
}

QAbstractButton* PracticeOptions::option(std::int32_t k) const {
  const std::size_t i = indexOf(k);
  // The radio is preferred. Null means the row shows neither control, so every caller checks.
  if (controls_.radios[i]) return radios_[i];
  if (controls_.boxes[i]) return boxes_[i];
  return nullptr;
}

void PracticeOptions::clickOption(std::int32_t k) {
  // click() runs the same slots as a mouse click, including the judged guard.
  if (QAbstractButton* button = option(k)) button->click();
}

bool PracticeOptions::moveFocus(const QWidget* focus, int step) {
  // Only the rows shown are collected, in option order, so focus moves skip hidden rows.
  std::vector<QAbstractButton*> shown;
  for (std::int32_t k = 1; k <= 4; ++k) {
    if (QAbstractButton* button = option(k)) shown.push_back(button);
  }
  return moveOptionFocus(shown, focus, step);
}

void PracticeOptions::focusFirst() {
  // Only option 1 is tried. If it has no control, the focus stays where it is.
  if (QAbstractButton* button = option(1)) button->setFocus(Qt::OtherFocusReason);
}

}  // namespace ui
