/*
 * Builds the answer card: a group box with its own etched-frame style, into which makeCards puts
 * numbered owner-drawn buttons. Each button is placed by the shared zoom geometry and reports its
 * number through cardClicked. The buttons are kept in a fixed array by number, which showLook uses
 * to recolour one card and renew its accessible name, and which cards() uses to list those made.
 */
#include "ui/answer_card.h"

#include <QApplication>
#include <QStyle>
#include <string>

#include "exam/spoken_text.h"
#include "ui/card_look.h"
#include "ui/designed_control.h"
#include "ui/etched_frame_style.h"
#include "ui/key_map.h"
#include "ui/owner_drawn_button.h"
#include "ui/zoom_geometry.h"

namespace ui {

AnswerCard::AnswerCard(QWidget* window, ZoomGeometry& geometry)
    : QGroupBox(window), geometry_(geometry) {
  const ControlDesign& design = windowDesign().cardFrame;
  dress(this, design);
  geometry_.add(this, design);
  auto* frameStyle = new EtchedFrameStyle(QApplication::style()->name());
  // Parented to the box, the style is deleted with it; setStyle does not take ownership of a
  // style.
  frameStyle->setParent(this);
  setStyle(frameStyle);
  setAccessibleName(QString::fromUtf8("答题卡"));
}

void AnswerCard::makeCards(std::int32_t count) {
  const ControlDesign& design = windowDesign().card;
  for (std::int32_t n = 1; n <= count; ++n) {
    // Card n goes into cards_[n - 1], so count must stay within the array's 100 slots.
    auto* card = make<OwnerDrawnButton>(this, design, n);
    geometry_.add(card, design, cardPlace(n));
    card->setText(QString::number(n));
    card->setAccessibleName(qtext(exam::cardName(n, exam::CardLook::Template)));
    card->setToolTip(tabHint("第" + std::to_string(n) + "题") + QString::fromUtf8("；") +
                     keyHints({{"第一题", KeyAction::First}, {"最后一题", KeyAction::Last}}));
    // n is captured by value, so each button emits its own number.
    connect(card, &QAbstractButton::clicked, this, [this, n] { emit cardClicked(n); });
    cards_[static_cast<std::size_t>(n - 1)] = card;
    card->show();
  }
}

void AnswerCard::showLook(std::int32_t number, exam::CardLook look, std::optional<bool> right) {
  OwnerDrawnButton* button = card(number);
  const CardColours colours = cardColours(look);
  button->setStandardColours(false);
  button->setBold(colours.bold);
  button->setNormalTextColour(colours.text);
  button->setNormalBackgroundColour(colours.background);
  // The accessible name is rebuilt from the look and the verdict, so a screen reader hears the
  // card's state and not only its number.
  button->setAccessibleName(qtext(exam::cardName(number, look, right)));
}

OwnerDrawnButton* AnswerCard::card(std::int32_t number) const {
  // at() throws std::out_of_range for a number outside 1..100; inside that range, a card not yet
  // made gives null.
  return cards_.at(static_cast<std::size_t>(number - 1));
}

std::vector<QWidget*> AnswerCard::cards() const {
  std::vector<QWidget*> made;
  for (OwnerDrawnButton* card : cards_) {
    // Slots for cards not made are null and skipped, so the list holds only made cards, in number
    // order.
    if (card != nullptr) made.push_back(card);
  }
  return made;
}

}  // namespace ui
