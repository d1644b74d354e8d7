// The window: its controls where the design puts them, every control wired to the session, and
// the widgets showing the session's state.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <functional>
#include <span>
#include <string_view>

#include "exam/review_rules.h"
#include "exam_window_fixture.h"
#include "ui/picture_box.h"

namespace {

using exam::CardLook;
using exam::State;
using uitest::ExamWindowTest;
using uitest::Input;

// A control of the window as a candidate's window must have it at 100%: its place, its font and,
// for a control that keeps its caption, the caption.
struct Control {
  // The object name, looked up among the window's children by the fixture.
  const char* name;
  // Geometry within the parent widget at 100%; for the answer card, expectPlaces swaps in the
  // height of the paper's own window.
  QRect place;
  // Checked against QFont::pixelSize, so the font must be set in pixels rather than points.
  int fontPixels;
  bool bold;
  const char* caption;  // null: the control shows the exam, or has no caption
};

// The controls that are there from the start, in the window's client area. The answer card's
// height is that of a km1 window; a km4 window is 60 pixels shorter, and so is the card.
const Control kWindowControls[] = {
    {"questionText", {17, 14, 779, 77}, 19, true, nullptr},
    {"picture", {365, 104, 420, 180}, 12, false, nullptr},
    {"explain", {264, 252, 72, 32}, 14, true, "查看题解"},
    {"verdict", {23, 255, 105, 24}, 14, true, "恭喜您，答对了"},
    {"correctLabel", {138, 256, 62, 24}, 14, false, "正确答案："},
    {"correctAnswer", {205, 256, 59, 24}, 19, true, "对"},
    {"remainingLabel", {683, 304, 40, 24}, 16, true, "剩余："},
    {"time", {731, 303, 56, 24}, 19, true, nullptr},
    {"previousQuestion", {16, 338, 80, 32}, 12, false, "上一题"},
    {"nextQuestion", {106, 338, 80, 32}, 12, false, "下一题"},
    {"readAloud", {196, 338, 80, 32}, 12, false, "朗读"},
    {"submit", {710, 340, 80, 32}, 14, true, "交卷"},
    {"newPaper", {710, 340, 80, 32}, 14, true, "重新出卷"},
    {"jumpLabel", {472, 344, 48, 24}, 12, false, "跳转到第"},
    {"jump", {528, 344, 40, 24}, 12, false, nullptr},
    {"jumpUnit", {575, 344, 16, 24}, 12, false, "题"},
    {"score", {560, 344, 115, 24}, 12, false, "本次得分"},
    {"autoAdvance", {600, 344, 96, 24}, 12, false, "答题后下一题"},
    {"answerCard", {16, 374, 788, 133}, 12, false, nullptr},
};

// The option controls and answer buttons, each made once for an option or a button.
const Control kOptionControls[] = {
    {"optionRadio1", {30, 100, 320, 30}, 14, false, nullptr},
    {"optionRadio2", {30, 140, 320, 30}, 14, false, nullptr},
    {"optionRadio3", {30, 180, 320, 30}, 14, false, nullptr},
    {"optionRadio4", {30, 220, 320, 30}, 14, false, nullptr},
    {"optionBox1", {30, 100, 320, 30}, 14, false, nullptr},
    {"optionBox2", {30, 140, 320, 30}, 14, false, nullptr},
    {"optionBox3", {30, 180, 320, 30}, 14, false, nullptr},
    {"optionBox4", {30, 220, 320, 30}, 14, false, nullptr},
    {"letter1", {16, 300, 35, 32}, 12, false, "A"},
    {"letter2", {61, 300, 35, 32}, 12, false, "B"},
    {"letter3", {106, 300, 35, 32}, 12, false, "C"},
    {"letter4", {151, 300, 35, 32}, 12, false, "D"},
    {"judgement1", {16, 300, 80, 32}, 12, false, "正确"},
    {"judgement2", {106, 300, 80, 32}, 12, false, "错误"},
};

// The cards, 28 by 24 pixels in the answer card, 25 to a row: the columns' lefts and the rows'
// tops.
const int kCardLefts[] = {6,   37,  68,  99,  130, 161, 192, 223, 254, 285, 316, 347, 378,
                          409, 440, 471, 502, 533, 564, 595, 626, 657, 688, 719, 750};
// Rows are 30 pixels apart: a 24-pixel card and a 6-pixel gap. A km1 paper uses all four rows (100
// cards) and a km4 paper the first two (50 cards).
const int kCardTops[] = {12, 42, 72, 102};

// A label's colours and lines as the candidate sees them.
struct LabelLook {
  // Looked up with the fixture's label(), so it must name a QLabel.
  const char* name;
  // Compared with the colour textColour reports for the label.
  ui::Colour text;
  // Read from the palette's Window role, which the label shows only because its background is
  // filled.
  ui::Colour background;
  bool wordWrap;  // else one line, vertically centred
};

// One entry for each label whose colours the design sets; the explain button and the cards are
// checked elsewhere.
const LabelLook kLabelLooks[] = {
    {"questionText", ui::kBlack, ui::kButtonFace, true},
    {"verdict", ui::kRed, ui::kButtonFace, false},
    {"correctLabel", ui::kBlack, ui::kButtonFace, false},
    {"correctAnswer", ui::kRed, ui::kButtonFace, false},
    {"remainingLabel", ui::kBlack, ui::kButtonFace, false},
    {"time", ui::kRed, ui::kButtonFace, false},
    {"jumpLabel", ui::kBlack, ui::kButtonFace, false},
    {"jumpUnit", ui::kBlack, ui::kButtonFace, false},
    {"score", ui::kWhite, ui::kRed, false},
};

// Adds layout, place and font checks to the fixture's window, session, clock and desktop helpers.
class WindowTest : public ExamWindowTest {
 protected:
  // Widgets that must be visible only while the session is answering.
  std::vector<QWidget*> answeringOnly() {
    return {label("jumpLabel"), jumpBox(), label("jumpUnit"), autoAdvance(), button("submit")};
  }
  // Widgets for review; the explain button belongs here but is shown only for a question that has
  // an explanation.
  std::vector<QWidget*> reviewOnly() {
    return {label("score"), button("newPaper"), label("verdict"), label("correctLabel"),
            label("correctAnswer"), explainButton()};
  }
  // The explain button is left out because its visibility depends on the current question, not
  // only on the state.
  void expectLayout(State state) {
    for (QWidget* w : answeringOnly()) EXPECT_EQ(shown(w), state == State::Answering) << w;
    for (QWidget* w : reviewOnly()) {
      if (w != explainButton()) {
        EXPECT_EQ(shown(w), state != State::Answering) << w;
      }
    }
  }
  // Font family, pixel size and weight are checked for every control; the caption only where the
  // table gives one.
  void expectControl(const Control& c) {
    SCOPED_TRACE(c.name);
    QWidget* widget = control<QWidget>(QString::fromLatin1(c.name));
    EXPECT_EQ(widget->font().family().toStdString(), "Noto Sans CJK SC");
    EXPECT_EQ(widget->font().pixelSize(), c.fontPixels);
    EXPECT_EQ(widget->font().bold(), c.bold);
    if (c.caption == nullptr) return;
    // A caption is read from a label or a button; a caption given for any other kind of widget is
    // counted as a failure, not skipped.
    if (auto* shownLabel = qobject_cast<QLabel*>(widget)) {
      EXPECT_EQ(text(shownLabel), c.caption);
    } else if (auto* shownButton = qobject_cast<QAbstractButton*>(widget)) {
      EXPECT_EQ(text(shownButton), c.caption);
    } else {
      ADD_FAILURE() << "a caption for a control that shows none";
    }
  }
  // Each control's place in a window whose answer card is cardHeight high with cardRows rows.
  void expectPlaces(int cardHeight, std::int32_t cardRows) {
    // Both tables are walked alike; only the answer card's height depends on the paper.
    for (const auto& table : {std::span<const Control>(kWindowControls),
                              std::span<const Control>(kOptionControls)}) {
      for (const Control& c : table) {
        QRect place = c.place;
        if (std::string_view(c.name) == "answerCard") place.setHeight(cardHeight);
        // The fixture's control() is used here, so a missing control fails the test with its name.
        EXPECT_EQ(control<QWidget>(QString::fromLatin1(c.name))->geometry(), place) << c.name;
      }
    }
    // Cards are numbered row by row, 25 to a row. For example n = 26 is the first card of the
    // second row, at (6, 42) in the answer card.
    std::int32_t n = 0;
    for (std::int32_t row = 0; row < cardRows; ++row) {
      for (const int left : kCardLefts) {
        ++n;
        // ASSERT returns from expectPlaces only, so a missing card skips the remaining card checks
        // for this paper.
        ASSERT_NE(card(n), nullptr) << n;
        EXPECT_EQ(card(n)->parentWidget(), cardFrame()) << n;
        EXPECT_EQ(card(n)->geometry(), QRect(left, kCardTops[row], 28, 24)) << n;
      }
    }
    // The card one past the paper must not exist: 101 for km1, 51 for km4.
    EXPECT_EQ(card(n + 1), nullptr) << "a card past the paper";
  }
};

TEST_F(WindowTest, EveryControlHasItsPlaceInAKm1AndAKm4Window) {
  struct Subject {
    bank::Paper paper;
    QSize window;
    int cardHeight;
    std::int32_t cardRows;
  };
  // km4's window and card are both 60 pixels shorter than km1's: 521 − 461 = 133 − 73 = 60.
  const Subject subjects[] = {{examtest::km1Paper(), {820, 521}, 133, 4},
                              {examtest::km4Paper(), {820, 461}, 73, 2}};
  for (const Subject& s : subjects) {
    // The row count tells the two papers apart in a failure message.
    SCOPED_TRACE(s.cardRows);
    open(s.paper);
    EXPECT_EQ(window->pos(), QPoint(50, 50));
    EXPECT_EQ(window->size(), s.window);
    expectPlaces(s.cardHeight, s.cardRows);
    // The answer card has the window's left and top margins to its right and below.
    EXPECT_EQ(cardFrame()->geometry().bottom() + 1 + 14, window->height());
    // No widget may stick out of its parent, at any depth.
    for (QWidget* child : window->findChildren<QWidget*>()) {
      EXPECT_TRUE(child->parentWidget()->rect().contains(child->geometry())) << child;
    }
  }
}

TEST_F(WindowTest, EveryControlHasTheCaptionFontAndColoursOfTheDesign) {
  open(examtest::km1Paper());
  EXPECT_EQ(window->windowTitle().toStdString(), "模拟考试 km1");
  for (const Control& c : kWindowControls) expectControl(c);
  for (const Control& c : kOptionControls) expectControl(c);
  for (const LabelLook& look : kLabelLooks) {
    SCOPED_TRACE(look.name);
    const QLabel* shownLabel = label(look.name);
    EXPECT_EQ(textColour(shownLabel), look.text);
    EXPECT_TRUE(shownLabel->autoFillBackground());
    EXPECT_EQ(ui::fromQColor(shownLabel->palette().color(QPalette::Window)), look.background);
    EXPECT_EQ(shownLabel->wordWrap(), look.wordWrap);
    // Word-wrapped labels sit at the top left; single-line labels are vertically centred.
    EXPECT_EQ(shownLabel->alignment(), look.wordWrap ? Qt::AlignLeft | Qt::AlignTop
                                                     : Qt::AlignLeft | Qt::AlignVCenter);
  }
  // Every one of km1's 100 cards shows its number in decimal and uses the cards' 12-pixel font.
  for (std::int32_t n = 1; n <= 100; ++n) {
    EXPECT_EQ(text(card(n)), exam::decimalText(n));
    EXPECT_TRUE(card(n)->isVisible());
    EXPECT_EQ(card(n)->font().pixelSize(), 12);
  }
}

TEST_F(WindowTest, TheCardFrameIsAnEtchedLine) {
  open(examtest::km1Paper());
  QWidget* box = cardFrame();
  // The frame is grabbed as drawn and sampled on its middle row, away from the corners.
  const QImage drawn = box->grab().toImage();
  const int middle = drawn.height() / 2;
  const QRgb shadow = box->palette().color(QPalette::Dark).rgb();
  const QRgb highlight = box->palette().color(QPalette::Light).rgb();
  // Etched means each side edge is drawn as a shadow line beside a light line, mirrored between
  // the left and right sides.
  EXPECT_EQ(drawn.pixel(0, middle), shadow);
  EXPECT_EQ(drawn.pixel(1, middle), highlight);
  EXPECT_EQ(drawn.pixel(drawn.width() - 1, middle), highlight);
  EXPECT_EQ(drawn.pixel(drawn.width() - 2, middle), shadow);
}

TEST_F(WindowTest, Km1OpensAnsweringOnQuestionOneWithAFourRowCard) {
  open(examtest::km1Paper());
  // Opening a readable paper shows no message box.
  EXPECT_TRUE(desktop.boxes.empty());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->height(), 521);
  EXPECT_EQ(cardFrame()->height(), 133);
  EXPECT_TRUE(hasLook(1, CardLook::Current));
  // A card that was never current keeps the design's look.
  EXPECT_FALSE(card(2)->bold());
  EXPECT_EQ(card(2)->look().normalText, ui::kBlack);
  EXPECT_EQ(card(2)->look().normalBackground, ui::kButtonFace);
  // The clock ticks every second, but the time label stays empty until the first tick.
  EXPECT_TRUE(examClock()->isActive());
  EXPECT_EQ(examClock()->interval(), 1000);
  EXPECT_EQ(text(label("time")), "");
  expectLayout(State::Answering);
  EXPECT_FALSE(shown(explainButton()));
  EXPECT_TRUE(autoAdvance()->isChecked());
  // Question 1 is current, so its title is the one on show.
  EXPECT_EQ(questionText(), titleOf(1));
}

TEST_F(WindowTest, Km4OpensShorterWithATwoRowCard) {
  open(examtest::km4Paper());
  EXPECT_EQ(window->height(), 461);  // the designer's outer height 478
  EXPECT_EQ(cardFrame()->height(), 73);
  for (std::int32_t n = 1; n <= 50; ++n) EXPECT_NE(card(n), nullptr) << n;
  // A km4 paper makes only 50 cards; numbers past that give null.
  for (std::int32_t n = 51; n <= 100; ++n) EXPECT_EQ(card(n), nullptr) << n;
  EXPECT_TRUE(cardFrame()->rect().contains(card(50)->geometry()));
  EXPECT_TRUE(window->rect().contains(cardFrame()->geometry()));
  // A new paper keeps the shortened window.
  click(button("submit"));
  click(button("newPaper"));
  EXPECT_EQ(window->height(), 461);
}

TEST_F(WindowTest, ABankThatCannotBeOpenedShowsOneChineseBoxAndNoGarbage) {
  // The bank cannot be read, so there is no paper. The window is still built at km1's size with
  // 100 cards and an empty first question.
  open({examtest::failure(bank::PaperError::Kind::NotAccessFile, "/考场/data.mdb")});
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].caption, "");
  // The error box names the path and says why the file could not be opened.
  EXPECT_EQ(desktop.boxes[0].text, "无法打开题库文件：\n/考场/data.mdb\n这不是 Access 数据库文件。");
  EXPECT_EQ(window->windowTitle().toStdString(), "");
  EXPECT_EQ(window->height(), 521);
  EXPECT_NE(card(100), nullptr);
  EXPECT_EQ(questionText(), "1、");
  // Radios 1 and 2 and the judgement buttons stay visible with empty captions; radio 3 is hidden.
  EXPECT_TRUE(shown(radio(1)));
  EXPECT_TRUE(shown(radio(2)));
  EXPECT_FALSE(shown(radio(3)));
  EXPECT_EQ(text(radio(1)), "");
  EXPECT_TRUE(shown(judge(1)));
  // The clock stays empty: there is no paper whose time could run.
  clock.time += 1.0 / 24;
  tick();
  EXPECT_EQ(text(label("time")), "");
  // Navigation and jumping leave the session on question 1 and raise no further box.
  click(button("nextQuestion"));
  typeJump("5");
  EXPECT_EQ(session().currentQuestion(), 1);
  EXPECT_EQ(desktop.boxes.size(), 1u);
}

// Each control hands its action to the session: what the session then holds shows it.
TEST_F(WindowTest, EveryControlReachesTheSession) {
  open(examtest::km4Paper());
  // Auto-advance is toggled to check that the checkbox reaches the session. It is left off so that
  // an answer keeps the session on its question.
  setAutoAdvance(false);
  EXPECT_FALSE(session().autoAdvance());
  setAutoAdvance(true);
  EXPECT_TRUE(session().autoAdvance());
  setAutoAdvance(false);
  // The first question of each of these two types; the table below answers them with radios,
  // letters and boxes.
  const std::int32_t single = firstOfType(1), multiple = firstOfType(2);
  const struct {
    const char* what;
    std::int32_t number;  // the question on show
    std::function<QWidget*()> control;
    // Judgements and single choices keep only the latest pick: 3, then 4, then 1. Multiple-choice
    // picks build up in ascending digits: 2, then 24 after D, then 124 after box 1.
    bank::AnswerCode stored;
  } answers[] = {
      {"正确", 1, [this] { return judge(1); }, 1},
      {"错误", 1, [this] { return judge(2); }, 2},
      {"radio 1", 1, [this] { return radio(1); }, 1},
      {"radio 2", 1, [this] { return radio(2); }, 2},
      {"letter C", single, [this] { return letter(3); }, 3},
      {"radio 4", single, [this] { return radio(4); }, 4},
      {"letter A", single, [this] { return letter(1); }, 1},
      {"box 2", multiple, [this] { return box(2); }, 2},
      {"letter D", multiple, [this] { return letter(4); }, 24},
      {"box 1", multiple, [this] { return box(1); }, 124},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.what);
    // Moves only when needed, so clicks on the same question pile up on one stored answer.
    if (session().currentQuestion() != a.number) goTo(a.number);
    click(a.control());
    EXPECT_EQ(session().answer(a.number), a.stored);
  }
  goTo(10);
  EXPECT_EQ(session().currentQuestion(), 10);
  // From 10, previous goes to 9 and next twice goes to 11.
  click(button("previousQuestion"));
  EXPECT_EQ(session().currentQuestion(), 9);
  click(button("nextQuestion"));
  click(button("nextQuestion"));
  EXPECT_EQ(session().currentQuestion(), 11);
  typeJump("33");
  EXPECT_EQ(session().currentQuestion(), 33);
  click(button("submit"));
  EXPECT_EQ(session().state(), State::Reviewing);
  click(button("newPaper"));
  EXPECT_EQ(session().state(), State::Answering);
  // The drawer has produced two papers: one on opening and one for the new paper.
  EXPECT_EQ(drawer->draws, 2);
}

TEST_F(WindowTest, TheWidgetsShowTheSessionsQuestionTicksCardsAndReview) {
  auto paper = examtest::km4Paper();
  // Giving every question an explanation id makes the explain button available in review.
  for (auto& q : paper.questions) q.explainId = q.id;
  open(paper);
  setAutoAdvance(false);
  const std::int32_t numbers[] = {1, firstOfType(1), firstOfType(2)};
  // The same three questions are checked first while answering, then again after submitting.
  for (const bool answering : {true, false}) {
    if (!answering) click(button("submit"));
    for (const std::int32_t n : numbers) {
      SCOPED_TRACE(n);
      goTo(n);
      const bank::Question& q = question(n);
      EXPECT_EQ(questionText(), titleOf(n));
      for (std::int32_t k = 1; k <= 4; ++k) {
        // Radios show all four items for a single choice and the first two for a judgement; a
        // multiple choice shows boxes instead.
        const bool radios = q.type != bank::MultipleChoice && (q.type == bank::SingleChoice || k <= 2);
        EXPECT_EQ(shown(radio(k)), radios) << k;
        EXPECT_EQ(shown(box(k)), q.type == bank::MultipleChoice) << k;
        const std::string& item = q.items[static_cast<std::size_t>(k - 1)];
        if (radios) {
          EXPECT_EQ(text(radio(k)), item);
        }
        if (q.type == bank::MultipleChoice) {
          EXPECT_EQ(text(box(k)), item);
        }
        // Letter buttons exist only while answering, and never for a judgement.
        EXPECT_EQ(shown(letter(k)), answering && q.type != bank::Judgement) << k;
        // Ticks shown on the radios and boxes mirror the session's ticks exactly, whether set or
        // clear.
        EXPECT_EQ(radio(k)->isChecked(), session().ticks().radios[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(box(k)->isChecked(), session().ticks().boxes[static_cast<std::size_t>(k - 1)]);
      }
      EXPECT_EQ(shown(judge(1)), answering && q.type == bank::Judgement);
      // Each checked question gets its right answer while answering. In review, numbers[1]
      // therefore reads as correct.
      if (answering) enter(q.answer, Input::Radios);
      for (std::int32_t c = 1; c <= 50; ++c) {
        // Cards still in the design's look are skipped; every other card must show the session's
        // look for it.
        if (session().cardLook(c) != CardLook::Template) {
          EXPECT_TRUE(hasLook(c, session().cardLook(c))) << c;
        }
      }
    }
    expectLayout(answering ? State::Answering : State::Reviewing);
  }
  goTo(numbers[1]);
  // A correct answer gets the blue congratulation and the right answer's letters.
  EXPECT_EQ(text(label("verdict")), "恭喜您，答对了");
  EXPECT_EQ(textColour(label("verdict")), ui::kBlue);
  EXPECT_EQ(text(label("correctAnswer")), exam::answerLetters(question(numbers[1]).answer));
  EXPECT_TRUE(shown(explainButton()));
  click(explainButton());
  // The button hands the session's explanation address, built from the question id, to the desktop
  // once.
  ASSERT_EQ(desktop.addresses.size(), 1u);
  EXPECT_EQ(desktop.addresses[0], session().explainAddress());
  EXPECT_EQ(desktop.addresses[0], "https://explain.test/tiku/" + std::to_string(question(numbers[1]).id) + ".html");
  goTo(2);
  // Question 2 was never answered, so its verdict says so, in red.
  EXPECT_EQ(text(label("verdict")), "您没有作答");
  EXPECT_EQ(textColour(label("verdict")), ui::kRed);
  EXPECT_EQ(text(label("score")), "本次得分:" + std::to_string(session().score()) + "分");
}

TEST_F(WindowTest, RadiosFormOneGroupThatTheSessionCanClear) {
  open(examtest::km1Paper());
  setAutoAdvance(false);
  goTo(firstOfType(1));
  click(radio(2));
  click(radio(3));
  EXPECT_FALSE(radio(2)->isChecked());
  EXPECT_TRUE(radio(3)->isChecked());
  click(button("nextQuestion"));
  for (std::int32_t k = 1; k <= 4; ++k) EXPECT_FALSE(radio(k)->isChecked()) << k;
}

TEST_F(WindowTest, TheTimersTicksShowTheSessionsCountdown) {
  // Clock time counts in days, so 65.0 / 86400 is 65 seconds. 28:55 is what a 30-minute countdown
  // leaves after 65 seconds.
  clock.time = 46000.5;
  open(examtest::km4Paper());
  clock.time = 46000.5 + 65.0 / 86400;
  tick();
  EXPECT_EQ(text(label("time")), session().countdownText());
  EXPECT_EQ(text(label("time")), "28:55");
  // The timer's own ticks, made quick; waited for with a bound.
  examClock()->setInterval(1);
  // 3600 seconds after the start, the countdown has run 30 minutes past zero.
  clock.time = 46000.5 + 3600.0 / 86400;
  EXPECT_TRUE(QTest::qWaitFor([this] { return text(label("time")) == "-30:0"; }, 5000));
}

// Paints the widget into an RGB32 image of its own size, so single pixels can be sampled.
QImage render(QWidget* widget) {
  QImage image(widget->size(), QImage::Format_RGB32);
  widget->render(&image);
  return image;
}

// With no address offered the button hands nothing over and says so instead.
TEST_F(WindowTest, TheExplanationButtonWithoutAnAddressSaysThereIsNone) {
  open(examtest::km4Paper());
  click(button("submit"));
  // km4's questions carry no explanation id, so the button is hidden; it is clicked anyway to
  // check its fallback.
  EXPECT_FALSE(shown(explainButton()));
  // Clearing the boxes first makes the count below hold only the button's own box.
  desktop.boxes.clear();
  explainButton()->click();
  EXPECT_TRUE(desktop.addresses.empty());
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, "本题暂无题解");
  EXPECT_EQ(desktop.boxes[0].caption, "信息：");
}

TEST_F(WindowTest, OwnerDrawnButtonsDrawTheColoursOfTheirState) {
  auto paper = examtest::km1Paper();
  paper.questions[0].explainId = 12;
  open(paper);
  // The window must be active for the focus changes below to take effect.
  QApplication::setActiveWindow(window.get());
  ui::OwnerDrawnButton* second = card(2);
  // A point inside the button's border, where the fill colour shows.
  const QPoint inside(4, 4);
  // Never current: black on the button face.
  EXPECT_EQ(ui::fromQColor(render(second).pixelColor(inside)), ui::kButtonFace);
  goTo(2);
  window->setFocus();
  ASSERT_FALSE(second->hasFocus());
  // The current card is blue while the focus is elsewhere in the window.
  EXPECT_EQ(second->drawnBackground(), ui::kBlue);
  EXPECT_EQ(ui::fromQColor(render(second).pixelColor(inside)), ui::kBlue);
  // With the focus: white on blue, whatever the normal colours.
  click(button("nextQuestion"));
  // After moving on, card 2's normal background is light grey, yet with the focus it still draws
  // white on blue.
  EXPECT_EQ(second->look().normalBackground, ui::kLightGrey);
  second->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(second->hasFocus());
  EXPECT_EQ(second->drawnText(), ui::kWhite);
  EXPECT_EQ(ui::fromQColor(render(second).pixelColor(inside)), ui::kBlue);
  second->clearFocus();
  // Without the focus the normal colours come back.
  EXPECT_EQ(ui::fromQColor(render(second).pixelColor(inside)), ui::kLightGrey);
  // Standard colours: the desktop's button colours instead.
  second->setStandardColours(true);
  // With standard colours on, the background follows the palette's Button colour instead of the
  // look.
  EXPECT_EQ(second->drawnBackground(), ui::fromQColor(second->palette().color(QPalette::Button)));

  ui::OwnerDrawnButton* explain = explainButton();
  EXPECT_EQ(explain->look().style, ui::ButtonStyle::Flat);
  click(button("submit"));
  explain->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(explain->hasFocus());
  // The flat explain button draws black on light grey even with the focus, unlike the cards' white
  // on blue.
  EXPECT_EQ(explain->drawnText(), ui::kBlack);
  EXPECT_EQ(explain->drawnBackground(), ui::kLightGrey);
}

}  // namespace
