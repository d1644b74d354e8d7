#pragma once
// The looks of an answer-card button.

#include "ui/colour.h"

namespace ui {

enum class CardLook { Current, Answered, Unanswered, Right, Wrong };

struct CardColours {
  bool bold;
  Colour text;
  Colour background;
};

constexpr CardColours cardColours(CardLook look) {
  switch (look) {
    case CardLook::Current: return {true, kWhite, kBlue};
    case CardLook::Answered: return {true, kPurple, kLightGrey};
    case CardLook::Unanswered: return {false, kBlack, kLightGrey};
    case CardLook::Right: return {false, kGreen, kLightGrey};
    case CardLook::Wrong: return {true, kRed, kLightGrey};
  }
  return {false, kBlack, kLightGrey};
}

}  // namespace ui
