#pragma once
// The answer card 分组框1: a group box, drawn as an etched line, that holds one owner-drawn
// button for each place on the paper, 25 to a row. Each card shows the look of its question;
// a click on a card asks for its question.

#include <QGroupBox>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "exam/session.h"

namespace ui {

class OwnerDrawnButton;
class ZoomGeometry;

class AnswerCard final : public QGroupBox {
  Q_OBJECT

 public:
  // An empty card frame at its place in the window; the geometry must outlive the card.
  AnswerCard(QWidget* window, ZoomGeometry& geometry);

  // Cards 1 to count, shown, in the design's look.
  void makeCards(std::int32_t count);
  // right: whether the question was answered right, once the paper is handed in.
  void showLook(std::int32_t number, exam::CardLook look,
                std::optional<bool> right = std::nullopt);

  // Card n (1 to 100); null past the cards made.
  OwnerDrawnButton* card(std::int32_t number) const;
  // The cards made, in their order.
  std::vector<QWidget*> cards() const;

 signals:
  void cardClicked(std::int32_t number);

 private:
  ZoomGeometry& geometry_;
  std::array<OwnerDrawnButton*, 100> cards_{};
};

}  // namespace ui
