/*
 * Holds the window's design as one table, built on first use, and works out the places of the
 * repeated controls from their shared rows. Row is a builder: its constructor sets the name,
 * object name, place and caption. Its chained setters add font, colours, wrapping, checked state
 * or an owner-drawn look, and converting it yields the ControlDesign. windowDesign returns the
 * same table on every call. The place functions take width and height from the shared row and
 * compute the position from the index.
 */
#include "ui/window_design.h"

#include "bank/subject_rules.h"

namespace ui {
namespace {

// The fields follow OwnerDrawnLook's order (style, standard colours, then text and background for
// normal, hot and focus); the explain button keeps black on light grey in every state.
constexpr OwnerDrawnLook kExplainLook{ButtonStyle::Flat, false, kBlack, kLightGrey,
                                      kBlack,            kLightGrey, kBlack, kLightGrey};
// A card looks like a plain raised button until it has focus, when it turns white on blue.
constexpr OwnerDrawnLook kCardLook{ButtonStyle::Raised, false, kBlack, kButtonFace,
                                   kBlack,              kButtonFace, kWhite, kBlue};

// One row of the table: the designer's name, the object name, place and caption, then what
// differs from a plain control.
class Row {
 public:
  Row(std::string_view name, std::string_view objectName, int left, int top, int width,
      int height, std::string_view caption = {}) {
    design_.name = name;
    design_.objectName = objectName;
    design_.place = {left, top, width, height};
    design_.caption = caption;
  }
  // Each call replaces the whole font, so a later font() or bold() wins over an earlier one.
  Row& font(int pixels, bool bold = false) {
    design_.font = FontDesign{pixels, bold};
    return *this;
  }
  Row& bold(int pixels) { return font(pixels, true); }
  Row& text(Colour colour) {
    design_.textColour = colour;
    return *this;
  }
  Row& background(Colour colour) {
    design_.background = colour;
    return *this;
  }
  Row& wordWrap() {
    design_.wordWrap = true;
    return *this;
  }
  Row& checked() {
    design_.checked = true;
    return *this;
  }
  Row& look(const OwnerDrawnLook& look) {
    design_.look = look;
    return *this;
  }
  // The implicit conversion lets a Row expression initialise a ControlDesign field directly; the
  // design is returned by value.
  operator ControlDesign() const { return design_; }

 private:
  ControlDesign design_;
};

WindowDesign makeDesign() {
  // Designated initialisers must follow WindowDesign's member order, so a field added to the
  // struct has to be placed here at the same position.
  return WindowDesign{
      .questionText = Row("问题标签", "questionText", 17, 14, 779, 77, "问题")
                          .bold(19)
                          .text(kBlack)
                          .wordWrap(),
      .picture = Row("图片框1", "picture", 365, 104, 420, 180),
      .explain =
          Row("查看题解", "explain", 264, 252, 72, 32, "查看题解").bold(14).look(kExplainLook),
      .verdict =
          Row("答题状况", "verdict", 23, 255, 105, 24, "恭喜您，答对了").bold(14).text(kRed),
      .correctLabel =
          Row("正确答案", "correctLabel", 138, 256, 62, 24, "正确答案：").font(14).text(kBlack),
      .correctAnswer = Row("对错", "correctAnswer", 205, 256, 59, 24, "对").bold(19).text(kRed),
      .remainingLabel = Row("标签1", "remainingLabel", 683, 304, 40, 24, "剩余：").bold(16),
      .time = Row("标签时间", "time", 731, 303, 56, 24).bold(19).text(kRed),
      .previous = Row("上一题", "previousQuestion", 16, 338, 80, 32, "上一题"),
      .next = Row("下一题", "nextQuestion", 106, 338, 80, 32, "下一题"),
      // Beside 下一题 in the row of the navigation buttons, where nothing lies in either state
      // of either subject.
      .readAloud = Row("朗读", "readAloud", 196, 338, 80, 32, "朗读"),
      .submit = Row("交卷", "submit", 710, 340, 80, 32, "交卷").bold(14),
      .newPaper = Row("重新出卷", "newPaper", 710, 340, 80, 32, "重新出卷").bold(14),
      .jumpLabel = Row("标签2", "jumpLabel", 472, 344, 48, 24, "跳转到第"),
      .jump = Row("编辑框1", "jump", 528, 344, 40, 24),
      .jumpUnit = Row("标签3", "jumpUnit", 575, 344, 16, 24, "题"),
      .score =
          Row("本次得分", "score", 560, 344, 115, 24, "本次得分").text(kWhite).background(kRed),
      .autoAdvance =
          Row("自动下一题", "autoAdvance", 600, 344, 96, 24, "答题后下一题").checked(),
      .cardFrame = Row("分组框1", "answerCard", 16, 374, 788, 133),
      // Beside 朗读 in review, where the jump box and 答题后下一题 lie while answering.
      .practiseMistakes = Row("错题练习", "practiseMistakes", 286, 338, 80, 32, "错题练习"),
      .star = Row("收藏", "star", 376, 338, 80, 32, "☆ 收藏"),
      .radio = Row("单选框1", "optionRadio", 30, 100, 320, 30, "单选框").font(14),
      .box = Row("选择框1", "optionBox", 30, 100, 320, 30, "选择框").font(14),
      .letter = Row("按钮ABCD", "letter", 16, 300, 35, 32),
      .judgement = Row("按钮正确", "judgement", 16, 300, 80, 32),
      .card = Row("超级按钮1", "card", 6, 12, 28, 24).font(12).look(kCardLook),
  };
}

}  // namespace

// A function-local static is built once, on first call, and C++ makes that first initialisation
// thread-safe.
const WindowDesign& windowDesign() {
  static const WindowDesign design = makeDesign();
  return design;
}

Place optionPlace(std::int32_t k) {
  const Place& p = windowDesign().radio.place;
  // Options stack 40 pixels apart: k = 1 gives top 100, the radio row's own top, and k = 4 gives
  // 220.
  return {p.left, 40 * k + 60, p.width, p.height};
}

Place letterPlace(std::int32_t k) {
  const Place& p = windowDesign().letter.place;
  // Letters step 45 pixels: k = 3 gives left 106.
  return {16 + 45 * (k - 1), p.top, p.width, p.height};
}

Place judgementPlace(std::int32_t k) {
  const Place& p = windowDesign().judgement.place;
  // Judgements step 90 pixels: k = 2 gives left 106, below 下一题.
  return {16 + 90 * (k - 1), p.top, p.width, p.height};
}

Place cardPlace(std::int32_t n) {
  const Place& p = windowDesign().card.place;
  // Cards fill rows left to right: with 25 to a row, card 26 is row 2, column 1, at left 6 and top
  // 42; card 1 matches the card row's own place (6, 12).
  const std::int32_t row = (n - 1) / bank::kCardsPerRow + 1;
  const std::int32_t column = (n - 1) % bank::kCardsPerRow + 1;
  return {31 * column - 25, 30 * row - 18, p.width, p.height};
}

}  // namespace ui
