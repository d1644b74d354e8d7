#pragma once
// How each look of an answer-card button is drawn.

#include "exam/session.h"
#include "ui/colour.h"

namespace ui {

struct CardColours {
  bool bold;
  Colour text;
  Colour background;
};

// The template look is the card's design: black on the button face, not bold.
constexpr CardColours cardColours(exam::CardLook look) {
  switch (look) {
    case exam::CardLook::Template: return {false, kBlack, kButtonFace};
    case exam::CardLook::Current: return {true, kWhite, kBlue};
    case exam::CardLook::Answered: return {true, kPurple, kLightGrey};
    case exam::CardLook::Unanswered: return {false, kBlack, kLightGrey};
    case exam::CardLook::Right: return {false, kGreen, kLightGrey};
    case exam::CardLook::Wrong: return {true, kRed, kLightGrey};
  }
  return {false, kBlack, kLightGrey};
}

}  // namespace ui
