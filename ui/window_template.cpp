/*
 * Describes the window 考试 as a list of ControlSpecs: each control's kind, parent, place, caption,
 * visibility, look and the event bound to it. The list is built once into a static WindowSpec. Row
 * is a builder whose chained setters change one field each before it converts to a ControlSpec.
 * clientArea then works out from the controls' places how large the client area must be.
 */
#include "ui/window_template.h"

#include <algorithm>
#include <climits>

namespace ui {
namespace {

constexpr OwnerDrawnLook kExplainLook{ButtonStyle::Flat, false, kBlack, kLightGrey,
                                      kBlack,            kLightGrey, kBlack, kLightGrey};
constexpr OwnerDrawnLook kCardLook{ButtonStyle::Raised, false, kBlack, kButtonFace,
                                   kBlack,              kButtonFace, kWhite, kBlue};

// One row of the template: place, size and caption, then what differs from a plain control.
class Row {
 public:
  Row(std::string_view name, ControlKind kind, int left, int top, int width, int height,
      std::string_view caption = {}) {
    spec_.name = name;
    spec_.kind = kind;
    spec_.left = left;
    spec_.top = top;
    spec_.width = width;
    spec_.height = height;
    spec_.caption = caption;
  }
  Row& font(int pixels, bool bold = false) {
    spec_.font = FontSpec{pixels, bold};
    return *this;
  }
  Row& bold(int pixels) { return font(pixels, true); }
  // Controls start shown; the hidden ones here are the templates that the window clones for
  // options, letters, judgements and cards.
  Row& hidden() {
    spec_.shown = false;
    return *this;
  }
  Row& text(Colour colour) {
    spec_.textColour = colour;
    return *this;
  }
  Row& background(Colour colour) {
    spec_.background = colour;
    return *this;
  }
  Row& wordWrap() {
    spec_.wordWrap = true;
    return *this;
  }
  Row& checked() {
    spec_.checked = true;
    return *this;
  }
  Row& look(const OwnerDrawnLook& look) {
    spec_.ownerDrawn = look;
    return *this;
  }
  // A control inside another names that control's row; clientArea leaves such controls out, since
  // their places are relative to the parent.
  Row& inside(std::string_view parent) {
    spec_.parent = parent;
    return *this;
  }
  // A control is bound to one event only; a second call replaces the first.
  Row& on(Event event) {
    spec_.event = event;
    return *this;
  }
  operator ControlSpec() const { return spec_; }

 private:
  ControlSpec spec_;
};

WindowSpec makeTemplate() {
  using K = ControlKind;
  const Event clicked = Event::Clicked;
  WindowSpec w;
  w.name = "考试";
  w.caption = "考试";
  w.left = 50;
  w.top = 50;
  // Outer size of the framed window, title bar included; the client area is derived separately by
  // clientArea.
  w.width = 816;
  w.height = 538;
  // Both 交卷 and 重新出卷 take the same place, because applyStateLayout shows only one of them at a
  // time.
  w.controls = {
      Row("问题标签", K::Label, 17, 14, 779, 77, "问题").bold(19).text(kBlack).wordWrap(),
      Row("单选框1", K::RadioButton, 24, 104, 320, 30, "单选框").font(14).hidden().on(clicked),
      Row("图片框1", K::PictureBox, 365, 104, 420, 180),
      Row("选择框1", K::CheckBox, 25, 142, 320, 30, "选择框").font(14).hidden().on(clicked),
      Row("查看题解", K::OwnerDrawnButton, 264, 252, 72, 32, "查看题解").bold(14).look(kExplainLook)
          .on(clicked),
      Row("答题状况", K::Label, 23, 255, 105, 24, "恭喜您，答对了").bold(14).text(kRed),
      Row("正确答案", K::Label, 138, 256, 62, 24, "正确答案：").font(14).text(kBlack),
      Row("对错", K::Label, 205, 256, 59, 24, "对").bold(19).text(kRed),
      Row("标签1", K::Label, 683, 304, 40, 24, "剩余：").bold(16),
      Row("标签时间", K::Label, 731, 303, 56, 24).bold(19).text(kRed),
      Row("按钮正确", K::PushButton, 296, 336, 80, 32, "正确").hidden().on(clicked),
      Row("按钮ABCD", K::PushButton, 392, 336, 35, 32, "A").hidden().on(clicked),
      Row("上一题", K::PushButton, 16, 338, 80, 32, "上一题").on(clicked),
      Row("下一题", K::PushButton, 106, 338, 80, 32, "下一题").on(clicked),
      Row("交卷", K::PushButton, 710, 340, 80, 32, "交卷").bold(14).on(clicked),
      Row("重新出卷", K::PushButton, 710, 340, 80, 32, "重新出卷").bold(14).on(clicked),
      Row("标签2", K::Label, 472, 344, 48, 24, "跳转到第"),
      Row("编辑框1", K::EditBox, 528, 344, 40, 24).on(Event::TextChanged),
      Row("标签3", K::Label, 575, 344, 16, 24, "题"),
      Row("本次得分", K::Label, 560, 344, 115, 24, "本次得分").text(kWhite).background(kRed),
      Row("自动下一题", K::CheckBox, 600, 344, 96, 24, "答题后下一题").checked(),
      Row("分组框1", K::GroupBox, 16, 374, 788, 133),
      Row("超级按钮1", K::OwnerDrawnButton, 736, 13, 28, 24, "100").inside("分组框1").font(12)
          .hidden().look(kCardLook).on(clicked),
      Row("时钟1", K::Timer, 0, 0, 0, 0).on(Event::Tick),
  };
  // The clock keeps period 0 here, which leaves it stopped; the window sets its period when an
  // exam starts.
  return w;
}

}  // namespace

const WindowSpec& examWindowTemplate() {
  static const WindowSpec design = makeTemplate();
  return design;
}

ClientArea clientArea(const WindowSpec& window) {
  // The minimums start at INT_MAX so the first counted control sets them.
  int minLeft = INT_MAX, minTop = INT_MAX, maxRight = 0, maxBottom = 0;
  for (const ControlSpec& c : window.controls) {
    // Timers have no place and children are relative to their parent, so neither is counted.
    if (c.kind == ControlKind::Timer || !c.parent.empty()) continue;
    minLeft = std::min(minLeft, c.left);
    minTop = std::min(minTop, c.top);
    maxRight = std::max(maxRight, c.left + c.width);
    maxBottom = std::max(maxBottom, c.top + c.height);
  }
  // For this template the margins are 16 and 14, the right edge is 804 (the card frame) and the
  // bottom is 507, giving 820 by 521.
  return ClientArea{maxRight + minLeft, maxBottom + minTop};
}

}  // namespace ui
