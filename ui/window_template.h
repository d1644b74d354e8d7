#pragma once
// The window 考试 as it is designed: every control with its place, size, texts, look and the
// event its handler is bound to. The window layer builds the window from this table.

#include <optional>
#include <string_view>
#include <vector>

#include "ui/colour.h"

namespace ui {

enum class ControlKind {
  Window,
  Label,
  PushButton,
  CheckBox,
  RadioButton,
  EditBox,
  PictureBox,
  GroupBox,
  OwnerDrawnButton,
  Timer,
};

enum class Event { None, Created, Clicked, TextChanged, Tick };

// A font asks for the CJK face at a character height in pixels; the default font is the
// desktop's default GUI font.
struct FontSpec {
  int pixelSize = 0;  // 0: the default GUI font
  bool bold = false;
};

enum class ButtonStyle { Flat, Raised };

// The looks of an owner-drawn button. A missing colour is the desktop's button colour.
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

struct ControlSpec {
  std::string_view name;
  ControlKind kind;
  std::string_view parent;  // empty: the window
  int left = 0, top = 0, width = 0, height = 0;
  std::string_view caption;
  bool shown = true;
  FontSpec font;
  std::optional<Colour> textColour;
  std::optional<Colour> background;
  bool wordWrap = false;  // else one line, vertically centred, left-aligned
  bool checked = false;
  OwnerDrawnLook ownerDrawn;
  int period = 0;
  Event event = Event::None;
};

struct WindowSpec {
  std::string_view name;
  std::string_view caption;
  int left = 0, top = 0, width = 0, height = 0;  // outer size of the framed window
  std::vector<ControlSpec> controls;
};

// The template of 考试.
const WindowSpec& examWindowTemplate();

// The client area that the template's outer size stands for: it holds every control of the
// window with the template's smallest left and top margins mirrored on the right and at the
// bottom. The window's height property stays the outer height; the client area follows it.
struct ClientArea {
  int width = 0;
  int height = 0;
};
ClientArea clientArea(const WindowSpec& window);

// The CJK face that every font of the window uses.
inline constexpr std::string_view kFontFace = "Noto Sans CJK SC";
// The pixel height of the desktop's default GUI font.
inline constexpr int kDefaultFontPixels = 12;

}  // namespace ui
