/*
 * Builds the radios, check boxes, letter buttons and judgement buttons on the window. It turns
 * each control's click into a signal that carries the option number, and gives each control its
 * fixed key hints. showQuestion copies the session's OptionControls into controls_ and then sets
 * which controls show, their captions and their cleared ticks. Every later click, focus and tab
 * call reads controls_, so for each question showQuestion has to come first. The radio and the box
 * of an option share one place, and only controls_ decides which of the two is seen.
 */
#include "ui/option_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "bank/question_bank.h"
#include "exam/spoken_text.h"
#include "ui/designed_control.h"
#include "ui/key_map.h"
#include "ui/option_focus.h"
#include "ui/option_ticks.h"
#include "ui/zoom_geometry.h"

namespace ui {
namespace {

// The words for choosing option k, built with exam::optionLetter; they head the tooltips and name
// the letter buttons.
std::string choose(std::int32_t k) { return "选 " + std::string(exam::optionLetter(k)); }

// Options are numbered 1 to 4 and array slots 0 to 3, so option 3 is slot 2; k must stay in 1 to
// 4.
std::size_t indexOf(std::int32_t k) { return static_cast<std::size_t>(k - 1); }

}  // namespace

// The controls are made first, so that connectControls and describeControls find every pointer
// already set.
OptionPanel::OptionPanel(QWidget* window, ZoomGeometry& geometry) : QObject(window) {
  makeControls(window, geometry);
  connectControls();
  describeControls();
}

// A check box and a radio button for each option, then the letters, then the judgements: the
// order in which they are drawn and first reached.
void OptionPanel::makeControls(QWidget* window, ZoomGeometry& geometry) {
  const WindowDesign& d = windowDesign();
  // The radios form one group: a click on one clears the others.
  radioGroup_ = new QButtonGroup(this);
  radioGroup_->setExclusive(true);
  for (std::int32_t k = 1; k <= 4; ++k) {
    const std::size_t i = indexOf(k);
    boxes_[i] = make<QCheckBox>(window, d.box, k);
    geometry.add(boxes_[i], d.box, optionPlace(k));
    // The style object belongs to the geometry, and the controls keep using it, which is why the
    // geometry must outlive the panel.
    boxes_[i]->setStyle(geometry.markStyle());
    radios_[i] = make<QRadioButton>(window, d.radio, k);
    geometry.add(radios_[i], d.radio, optionPlace(k));
    radios_[i]->setStyle(geometry.markStyle());
    radioGroup_->addButton(radios_[i]);
  }
  for (std::int32_t k = 1; k <= 4; ++k) {
    const std::size_t i = indexOf(k);
    letters_[i] = make<QPushButton>(window, d.letter, k);
    geometry.add(letters_[i], d.letter, letterPlace(k));
    letters_[i]->setText(qtext(kLetters[i]));
  }
  // There are only two judgement buttons: slot 0 is 正确 and slot 1 is 错误, and both clickJudgement
  // and connectControls depend on that order.
  for (std::int32_t k = 1; k <= 2; ++k) {
    const std::size_t i = indexOf(k);
    judgements_[i] = make<QPushButton>(window, d.judgement, k);
    geometry.add(judgements_[i], d.judgement, judgementPlace(k));
    judgements_[i]->setText(qtext(kJudgements[i]));
  }
}

void OptionPanel::connectControls() {
  for (std::int32_t k = 1; k <= 4; ++k) {
    const std::size_t i = indexOf(k);
    // Each lambda captures k by value, so every control reports its own option number.
    connect(radios_[i], &QAbstractButton::clicked, this, [this, k] { emit optionChosen(k); });
    connect(boxes_[i], &QAbstractButton::clicked, this, [this, k] { emit optionToggled(k); });
    connect(letters_[i], &QAbstractButton::clicked, this, [this, k] { emit letterPressed(k); });
  }
  connect(judgements_[0], &QAbstractButton::clicked, this, [this] { emit judged(true); });
  connect(judgements_[1], &QAbstractButton::clicked, this, [this] { emit judged(false); });
}

// Names and tooltips that do not change with the question. The tooltips name each control's
// keys; a screen reader reads them as the control's description.
void OptionPanel::describeControls() {
  for (std::int32_t k = 1; k <= 4; ++k) {
    const std::size_t i = indexOf(k);
    // The letter buttons and the boxes get their hints here; the radios' hints depend on the
    // question type, so showQuestion sets them.
    letters_[i]->setToolTip(keyHints({{choose(k), optionAction(k)}}));
    letters_[i]->setAccessibleName(qtext(choose(k)));
    boxes_[i]->setToolTip(keyHints({{choose(k) + "，再按一次不选", optionAction(k)}}));
  }
  // Each judgement button's hint names two keys: its own judgement key and the key for option 1 or
  // option 2.
  judgements_[0]->setToolTip(
      keyHints({{"正确", KeyAction::JudgeTrue}, {choose(1), KeyAction::Option1}}));
  judgements_[1]->setToolTip(
      keyHints({{"错误", KeyAction::JudgeFalse}, {choose(2), KeyAction::Option2}}));
}

void OptionPanel::showQuestion(const exam::QuestionScreen& screen) {
  // When the screen carries no controls, controls_ and the controls' visibility stay as they were,
  // and only the ticks below are cleared.
  if (const auto& c = screen.controls) {
    controls_ = *c;
    for (std::int32_t k = 1; k <= 4; ++k) {
      const std::size_t i = indexOf(k);
      boxes_[i]->setVisible(c->boxes[i]);
      radios_[i]->setVisible(c->radios[i]);
      // When a caption is absent, the radio keeps its previous text and accessible name.
      if (c->radioCaptions[i]) {
        radios_[i]->setText(qtext(*c->radioCaptions[i]));
        radios_[i]->setAccessibleName(qtext(exam::optionName(k, *c->radioCaptions[i])));
      }
      if (c->boxCaptions[i]) {
        boxes_[i]->setText(qtext(*c->boxCaptions[i]));
        boxes_[i]->setAccessibleName(qtext(exam::optionName(k, *c->boxCaptions[i])));
      }
      letters_[i]->setVisible(c->letters);
      // In a judgement question, radios 1 and 2 also answer to the 正确 and 错误 keys, so their
      // tooltips name both keys.
      if (screen.type == bank::Judgement && k <= 2) {
        radios_[i]->setToolTip(keyHints({{choose(k), optionAction(k)},
                                         {k == 1 ? "正确" : "错误",
                                          k == 1 ? KeyAction::JudgeTrue : KeyAction::JudgeFalse}}));
      } else {
        radios_[i]->setToolTip(keyHints({{choose(k), optionAction(k)}}));
      }
    }
    for (QPushButton* button : judgements_) button->setVisible(c->judgement);
  }
  showTicks(exam::OptionTicks{});
}

void OptionPanel::showTicks(const exam::OptionTicks& ticks) {
  showOptionTicks(*radioGroup_, radios_, boxes_, ticks);
}

// A click rather than a change of the tick, so that the group, the tick and the auto-advance
// are exactly a click's.
void OptionPanel::clickOption(std::int32_t k) {
  const std::size_t i = indexOf(k);
  // When controls_ shows both a radio and a box for option k, the radio is clicked; when it shows
  // neither, nothing happens.
  if (controls_.radios[i]) {
    radios_[i]->click();
  } else if (controls_.boxes[i]) {
    boxes_[i]->click();
  }
}

void OptionPanel::clickJudgement(bool isTrue) {
  // Index 0 is 正确 and index 1 is 错误; the call does nothing while the judgement buttons are hidden.
  if (controls_.judgement) judgements_[isTrue ? 0 : 1]->click();
}

bool OptionPanel::moveFocus(const QWidget* focus, int step) {
  return moveOptionFocus(shownOptions(), focus, step);
}

bool OptionPanel::focusAnswer(const exam::OptionTicks& ticks) {
  for (std::size_t i = 0; i < 4; ++i) {
    // Options are scanned from 1 to 4, radio before box, so if several boxes are ticked, the
    // lowest-numbered one takes the focus.
    if (controls_.radios[i] && ticks.radios[i]) {
      radios_[i]->setFocus(Qt::ShortcutFocusReason);
      return true;
    }
    if (controls_.boxes[i] && ticks.boxes[i]) {
      boxes_[i]->setFocus(Qt::ShortcutFocusReason);
      return true;
    }
  }
  return focusFirst();
}

bool OptionPanel::focusFirst() {
  const std::vector<QAbstractButton*> shown = shownOptions();
  if (shown.empty()) return false;
  shown.front()->setFocus(Qt::ShortcutFocusReason);
  return true;
}

bool OptionPanel::focusOption(std::int32_t k) {
  // As in indexOf, k must be 1 to 4.
  const auto i = static_cast<std::size_t>(k - 1);
  QAbstractButton* shown = controls_.radios[i] ? static_cast<QAbstractButton*>(radios_[i])
                           : controls_.boxes[i] ? static_cast<QAbstractButton*>(boxes_[i])
                                                : nullptr;
  if (shown == nullptr) return false;
  shown->setFocus(Qt::ShortcutFocusReason);
  return true;
}

std::vector<QAbstractButton*> OptionPanel::shownOptions() const {
  std::vector<QAbstractButton*> shown;
  for (std::size_t i = 0; i < 4; ++i) {
    // Within each option the radio comes before the box, the same order tabOrder uses, so the
    // arrow keys and Tab walk the options alike.
    if (controls_.radios[i]) shown.push_back(radios_[i]);
    if (controls_.boxes[i]) shown.push_back(boxes_[i]);
  }
  return shown;
}

std::vector<QWidget*> OptionPanel::tabOrder() const {
  std::vector<QWidget*> order;
  for (std::size_t i = 0; i < 4; ++i) {
    // Every control is listed whether it shows or not; Qt's Tab chain passes over hidden widgets.
    order.push_back(radios_[i]);
    order.push_back(boxes_[i]);
  }
  for (QPushButton* letter : letters_) order.push_back(letter);
  for (QPushButton* judgement : judgements_) order.push_back(judgement);
  return order;
}

}  // namespace ui
