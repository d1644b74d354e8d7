/*
 * Gives tests a gtest assertion that a card button on a ui::Form shows a given CardLook. It
 * compares the button's bold flag and its normal text and background colours with what
 * cardColours(look) prescribes, and requires standard colours to be off. On a mismatch, the
 * failure names the card's caption and prints the actual values, with the colours in hex.
 */
#pragma once
#include <gtest/gtest.h>

#include "ui/card_look.h"
#include "ui/form.h"

namespace uitest {

// Whether the card button carries the look: standard colours off, bold, and normal colours.
inline testing::AssertionResult hasLook(const ui::Form& form, ui::ControlRef card,
                                        ui::CardLook look) {
  const ui::CardColours want = ui::cardColours(look);
  const bool bold = form.bold(card);
  const ui::Colour text = form.normalTextColour(card);
  const ui::Colour background = form.normalBackgroundColour(card);
  if (!form.standardColours(card) && bold == want.bold && text == want.text &&
      background == want.background) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "card " << form.caption(card) << ": bold " << bold
                                     << std::hex << ", text 0x" << text << ", background 0x"
                                     << background;
}

}  // namespace uitest
