#pragma once
// The window 考试 as it is designed: the place, size, text and look of every control, in one
// table from which the window makes its controls. Places are pixels in the client area of the
// control's parent (the window, or the card frame for the cards).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ui/colour.h"

namespace ui {

// A font asks for the CJK face at a character height in pixels; 0 is the desktop's default GUI
// font.
struct FontDesign {
  int pixelSize = 0;
  bool bold = false;
};

// The CJK face that every font of the window uses.
inline constexpr std::string_view kFontFace = "Noto Sans CJK SC";
// The pixel height of the desktop's default GUI font.
inline constexpr int kDefaultFontPixels = 12;

enum class ButtonStyle { Flat, Raised };

// The colours of an owner-drawn button in each of its states; standard colours draw the
// desktop's button colours instead.
struct OwnerDrawnLook {
  ButtonStyle style = ButtonStyle::Raised;
  bool standardColours = false;
  Colour normalText = kBlack;
  Colour normalBackground = kButtonFace;
  Colour hotText = kBlack;
  Colour hotBackground = kButtonFace;
  Colour focusText = kBlack;
  Colour focusBackground = kButtonFace;
};

struct Place {
  int left = 0, top = 0, width = 0, height = 0;
};

struct ControlDesign {
  std::string_view name;  // the designer's name of the control
  // The widget's objectName, by which tests and tools find it; a control made once for each
  // option, button or card adds its number ("card17").
  std::string_view objectName;
  Place place;
  std::string_view caption;
  FontDesign font;
  std::optional<Colour> textColour;  // labels: black unless given
  std::optional<Colour> background;  // labels: the button face unless given
  bool wordWrap = false;             // labels: else one line, vertically centred, left-aligned
  bool checked = false;
  OwnerDrawnLook look;               // owner-drawn buttons
};

// Every control of the window that is there from the start, in the order they are made.
struct WindowDesign {
  ControlDesign questionText, picture, explain, verdict, correctLabel, correctAnswer,
      remainingLabel, time, previous, next, readAloud, submit, newPaper, jumpLabel, jump,
      jumpUnit, score, autoAdvance, cardFrame, practiseMistakes, star;
  // The controls made once for each option, letter, judgement and card: the design they share.
  ControlDesign radio, box, letter, judgement, card;
};

const WindowDesign& windowDesign();

// The window itself: its caption, where it opens, and its client area, which holds every control
// with the smallest left and top margins mirrored on the right and at the bottom. The height the
// designer gives is the outer height, the title bar included.
inline constexpr std::string_view kWindowCaption = "考试";
inline constexpr int kWindowLeft = 50;
inline constexpr int kWindowTop = 50;
inline constexpr int kClientWidth = 820;
inline constexpr int kClientHeight = 521;
inline constexpr int kOuterHeight = 538;
// A subject whose card has two rows (bank/subject_rules.h): the window and the card frame are 60
// pixels shorter.
inline constexpr int kShortCardRows = 2;
inline constexpr int kShortOuterHeight = 478;
inline constexpr int kShortClientHeight = kClientHeight - (kOuterHeight - kShortOuterHeight);
inline constexpr int kShortCardFrameHeight = 73;

// Option k (1 to 4): its radio button and its check box lie at the same place.
Place optionPlace(std::int32_t k);
// Letter button k (1 to 4, "A" to "D") and judgement button k (1 "正确", 2 "错误").
Place letterPlace(std::int32_t k);
Place judgementPlace(std::int32_t k);
// Card n (1 to 100): 25 to a row, in the card frame.
Place cardPlace(std::int32_t n);

// The objectName of the window's clock, which has no place in the design.
inline constexpr std::string_view kClockObjectName = "clock";

inline constexpr std::array<std::string_view, 4> kLetters = {"A", "B", "C", "D"};
inline constexpr std::array<std::string_view, 2> kJudgements = {"正确", "错误"};

}  // namespace ui
