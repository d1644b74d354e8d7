// The window layer on the exam window's template: controls by name, the template's places and
// looks, clones, event delivery with the source, properties and the runtime's fatal errors.

#include "ui/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "ui/owner_drawn_button.h"
#include "ui/qt_desktop.h"
#include "ui/window_template.h"

namespace {

using ui::ControlKind;
using ui::ControlRef;

// One control of the window's design as this test expects it; a caption of nullptr skips the
// caption check, and an empty colour skips that colour's check.
struct Expected {
  const char* name;
  ControlKind kind;
  int left, top, width, height;
  const char* caption;
  bool shown;
  int pixels;  // 12 for the default GUI font
  bool bold;
  // When background is set, the test also expects the widget to fill its own background, since the
  // palette colour alone would not be painted.
  std::optional<ui::Colour> text;
  std::optional<ui::Colour> background;
};

// The window's design, written out again here so that a slip in the template shows.
const Expected kTemplate[] = {
    {"问题标签", ControlKind::Label, 17, 14, 779, 77, "问题", true, 19, true, 0x000000, 0xF0F0F0},
    {"单选框1", ControlKind::RadioButton, 24, 104, 320, 30, "单选框", false, 14, false, {}, {}},
    {"图片框1", ControlKind::PictureBox, 365, 104, 420, 180, nullptr, true, 12, false, {}, {}},
    {"选择框1", ControlKind::CheckBox, 25, 142, 320, 30, "选择框", false, 14, false, {}, {}},
    {"查看题解", ControlKind::OwnerDrawnButton, 264, 252, 72, 32, "查看题解", true, 14, true, {}, {}},
    {"答题状况", ControlKind::Label, 23, 255, 105, 24, "恭喜您，答对了", true, 14, true, 0x0000FF,
     0xF0F0F0},
    {"正确答案", ControlKind::Label, 138, 256, 62, 24, "正确答案：", true, 14, false, 0x000000,
     0xF0F0F0},
    {"对错", ControlKind::Label, 205, 256, 59, 24, "对", true, 19, true, 0x0000FF, 0xF0F0F0},
    {"标签1", ControlKind::Label, 683, 304, 40, 24, "剩余：", true, 16, true, 0x000000, 0xF0F0F0},
    {"标签时间", ControlKind::Label, 731, 303, 56, 24, "", true, 19, true, 0x0000FF, 0xF0F0F0},
    {"按钮正确", ControlKind::PushButton, 296, 336, 80, 32, "正确", false, 12, false, {}, {}},
    {"按钮ABCD", ControlKind::PushButton, 392, 336, 35, 32, "A", false, 12, false, {}, {}},
    {"上一题", ControlKind::PushButton, 16, 338, 80, 32, "上一题", true, 12, false, {}, {}},
    {"下一题", ControlKind::PushButton, 106, 338, 80, 32, "下一题", true, 12, false, {}, {}},
    {"交卷", ControlKind::PushButton, 710, 340, 80, 32, "交卷", true, 14, true, {}, {}},
    {"重新出卷", ControlKind::PushButton, 710, 340, 80, 32, "重新出卷", true, 14, true, {}, {}},
    {"标签2", ControlKind::Label, 472, 344, 48, 24, "跳转到第", true, 12, false, 0x000000, 0xF0F0F0},
    {"编辑框1", ControlKind::EditBox, 528, 344, 40, 24, nullptr, true, 12, false, {}, {}},
    {"标签3", ControlKind::Label, 575, 344, 16, 24, "题", true, 12, false, 0x000000, 0xF0F0F0},
    {"本次得分", ControlKind::Label, 560, 344, 115, 24, "本次得分", true, 12, false, 0xFFFFFF,
     0x0000FF},
    {"自动下一题", ControlKind::CheckBox, 600, 344, 96, 24, "答题后下一题", true, 12, false, {}, {}},
    {"分组框1", ControlKind::GroupBox, 16, 374, 788, 133, nullptr, true, 12, false, {}, {}},
    {"超级按钮1", ControlKind::OwnerDrawnButton, 736, 13, 28, 24, "100", false, 12, false, {}, {}},
};

// Each test gets a fresh form built from the exam window's template as window 1; named() looks the
// control up by name, and an unknown name is fatal (see the death tests below).
class FormTest : public testing::Test {
 protected:
  ui::Form form{ui::examWindowTemplate(), 1};
  ControlRef named(const char* name) { return form.control(name); }
};

// Place comes from the form and size from the widget; caption and colours are compared only where
// the table gives them, while visibility, pixel size, boldness and face are compared for every
// row.
TEST_F(FormTest, EveryTemplateControlHasItsPlaceSizeCaptionVisibilityAndFont) {
  for (const Expected& e : kTemplate) {
    SCOPED_TRACE(e.name);
    const ControlRef ref = named(e.name);
    ASSERT_FALSE(ref.empty());
    EXPECT_EQ(ref.window, 1u);
    EXPECT_EQ(form.kind(ref), e.kind);
    EXPECT_EQ(form.left(ref), e.left);
    EXPECT_EQ(form.top(ref), e.top);
    const QWidget* w = form.widget(ref);
    EXPECT_EQ(w->width(), e.width);
    EXPECT_EQ(w->height(), e.height);
    if (e.caption != nullptr) {
      EXPECT_EQ(form.caption(ref), e.caption);
    }
    EXPECT_EQ(form.visible(ref), e.shown);
    EXPECT_EQ(w->font().pixelSize(), e.pixels);
    EXPECT_EQ(w->font().bold(), e.bold);
    EXPECT_EQ(w->font().family().toStdString(), ui::kFontFace);
    if (e.text) {
      EXPECT_EQ(form.textColour(ref), *e.text);
    }
    if (e.background) {
      EXPECT_TRUE(w->autoFillBackground());
      EXPECT_EQ(ui::fromQColor(w->palette().color(QPalette::Window)), *e.background);
    }
  }
  // The clock is not in the table: setLeft on it is fatal (see below), so it is checked by period
  // and activity instead, starting stopped with period 0.
  EXPECT_EQ(form.period(named("时钟1")), 0);
  EXPECT_FALSE(form.timerActive(named("时钟1")));
  EXPECT_EQ(form.text(named("编辑框1")), "");
  EXPECT_TRUE(form.checked(named("自动下一题")));
  // The card template sits inside the group box, so its clones land there too.
  EXPECT_EQ(form.widget(named("超级按钮1"))->parentWidget(), form.widget(named("分组框1")));
}

// Only the question label wraps and keeps to the top; every other label is one line centred
// vertically.
TEST_F(FormTest, LabelsAlignAsDesigned) {
  const auto* question = static_cast<QLabel*>(form.widget(named("问题标签")));
  EXPECT_TRUE(question->wordWrap());
  EXPECT_EQ(question->alignment(), Qt::AlignLeft | Qt::AlignTop);
  for (const char* name : {"答题状况", "正确答案", "对错", "标签1", "标签时间", "标签2", "标签3", "本次得分"}) {
    const auto* label = static_cast<QLabel*>(form.widget(named(name)));
    EXPECT_FALSE(label->wordWrap()) << name;
    EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter) << name;
  }
}

// An etched line: a shadow line with a highlight line inside it.
TEST_F(FormTest, TheGroupBoxFrameIsAnEtchedLine) {
  // The middle row crosses both upright sides of the frame, away from the caption at the top.
  QWidget* box = form.widget(named("分组框1"));
  const QImage drawn = box->grab().toImage();
  const int middle = drawn.height() / 2;
  const QRgb shadow = box->palette().color(QPalette::Dark).rgb();
  const QRgb highlight = box->palette().color(QPalette::Light).rgb();
  // Left side, from the outside in: shadow, then highlight; the right side mirrors it with the
  // highlight outermost, as an etched line drawn as a shadow rectangle plus a highlight rectangle
  // one pixel to the lower right would give.
  EXPECT_EQ(drawn.pixel(0, middle), shadow);
  EXPECT_EQ(drawn.pixel(1, middle), highlight);
  EXPECT_EQ(drawn.pixel(drawn.width() - 1, middle), highlight);
  EXPECT_EQ(drawn.pixel(drawn.width() - 2, middle), shadow);
}

// The form's window height counts more than the client area: 538 against 521 here and 478 against
// 461 below, 17 pixels both times.
TEST_F(FormTest, WindowIsPlacedAndItsClientAreaHoldsEveryControlWithTheTemplateMargins) {
  const ControlRef window = form.window();
  EXPECT_EQ(form.kind(window), ControlKind::Window);
  EXPECT_EQ(form.caption(window), "考试");
  EXPECT_EQ(form.left(window), 50);
  EXPECT_EQ(form.top(window), 50);
  EXPECT_EQ(form.height(window), 538);
  const QWidget* w = form.widget(window);
  EXPECT_EQ(w->width(), 820);   // 16 + 788 + 16
  EXPECT_EQ(w->height(), 521);  // 374 + 133 + 14
  // Each control, including the card inside the group box, must lie wholly within its parent's
  // rectangle.
  for (const Expected& e : kTemplate) {
    const QWidget* c = form.widget(named(e.name));
    EXPECT_TRUE(c->parentWidget()->rect().contains(c->geometry())) << e.name;
  }
  // Shrinking both keeps the bottom margin: the group box at top 374 with height 73 ends on row
  // 446, and 446 + 1 + 14 = 461, the new client height.
  form.setHeight(window, 478);
  form.setHeight(named("分组框1"), 73);
  EXPECT_EQ(form.height(window), 478);
  EXPECT_EQ(w->height(), 461);
  EXPECT_EQ(form.height(named("分组框1")), 73);
  EXPECT_EQ(form.widget(named("分组框1"))->geometry().bottom() + 1 + 14, w->height());
}

// The template is tagged and checked first, so the clone's tag can be seen to be copied from it.
TEST_F(FormTest, ACloneCopiesItsTemplateAndStartsHiddenDirectlyBehindIt) {
  const ControlRef radio = named("单选框1");
  form.setTag(radio, "t");
  form.setChecked(radio, true);
  const ControlRef clone = form.clone(radio);
  EXPECT_NE(clone, radio);
  EXPECT_EQ(clone.window, radio.window);
  EXPECT_EQ(form.kind(clone), ControlKind::RadioButton);
  EXPECT_EQ(form.templateOf(clone), radio);
  EXPECT_FALSE(form.visible(clone));
  EXPECT_EQ(form.caption(clone), "单选框");
  EXPECT_EQ(form.tag(clone), "t");
  EXPECT_EQ(form.left(clone), 24);
  EXPECT_EQ(form.top(clone), 104);
  EXPECT_EQ(form.widget(clone)->size(), QSize(320, 30));
  EXPECT_EQ(form.widget(clone)->font(), form.widget(radio)->font());
  EXPECT_EQ(form.widget(clone)->parentWidget(), form.widget(radio)->parentWidget());
  // Directly behind: the clone comes right before the template among the siblings.
  const QObjectList& siblings = form.widget(radio)->parentWidget()->children();
  const qsizetype at = siblings.indexOf(form.widget(clone));
  ASSERT_GE(at, 0);
  EXPECT_EQ(siblings.value(at + 1), form.widget(radio));
  // The template control itself is not changed by cloning.
  EXPECT_FALSE(form.visible(radio));

  // A card clone stays inside the group box, and each further clone gets its own control number.
  const ControlRef card = form.clone(named("超级按钮1"));
  EXPECT_EQ(form.widget(card)->parentWidget(), form.widget(named("分组框1")));
  EXPECT_EQ(form.caption(card), "100");
  const ControlRef second = form.clone(named("超级按钮1"));
  EXPECT_NE(second.control, card.control);
}

// One handler bound on the template serves every clone, and eventSource names the clone clicked;
// clicking b before a shows the source follows the click, not the order of cloning.
TEST_F(FormTest, ClonesRaiseTheirTemplatesEventWithThemselvesAsSource) {
  const ControlRef buttonTemplate = named("按钮ABCD");
  std::vector<ControlRef> sources;
  form.bind(buttonTemplate, ui::Event::Clicked,
            [&] { sources.push_back(form.eventSource(ControlKind::PushButton)); });
  const ControlRef a = form.clone(buttonTemplate);
  const ControlRef b = form.clone(buttonTemplate);
  form.open();
  form.setVisible(a, true);
  form.setVisible(b, true);
  form.setLeft(b, 100);
  QTest::mouseClick(form.widget(b), Qt::LeftButton);
  QTest::mouseClick(form.widget(a), Qt::LeftButton);
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0], b);
  EXPECT_EQ(sources[1], a);
}

// The three clones of one radio template behave as a single exclusive group.
TEST_F(FormTest, RadiosFormOneGroupAndCodeSetsCheckedWithoutEvents) {
  const ControlRef radioTemplate = named("单选框1");
  int clicks = 0;
  std::vector<bool> checkedAtClick;
  ControlRef r[3];
  form.bind(radioTemplate, ui::Event::Clicked, [&] {
    ++clicks;
    for (const ControlRef& x : r) checkedAtClick.push_back(form.checked(x));
  });
  for (int k = 0; k < 3; ++k) {
    r[k] = form.clone(radioTemplate);
    form.setTop(r[k], 100 + 40 * k);
    form.setVisible(r[k], true);
  }
  form.open();
  // Checking r[2] from code clears r[0] and raises no Clicked event.
  form.setChecked(r[0], true);
  form.setChecked(r[2], true);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(form.checked(r[0]));
  // The click lands on the mark (x 8, half of the 30-pixel height), where a radio takes clicks.
  QTest::mouseClick(form.widget(r[1]), Qt::LeftButton, {}, QPoint(8, 15));
  EXPECT_EQ(clicks, 1);
  // Checked before the handler ran, and the others already cleared.
  EXPECT_EQ(checkedAtClick, (std::vector<bool>{false, true, false}));
  // Code can leave the group with no radio checked.
  form.setChecked(r[1], false);
  EXPECT_FALSE(form.checked(r[0]) || form.checked(r[1]) || form.checked(r[2]));
  EXPECT_EQ(clicks, 1);
}

// Each key typed is one change, so typing "12" gives the handler "1" and then "12".
TEST_F(FormTest, EditBoxRaisesTextChangedOnEveryChange) {
  std::vector<std::string> texts;
  const ControlRef edit = named("编辑框1");
  form.bind(edit, ui::Event::TextChanged, [&] { texts.push_back(form.text(edit)); });
  form.open();
  QTest::keyClicks(form.widget(edit), "12");
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "12"}));
}

// Positive periods run the timer; setting the same period again keeps the running interval, a new
// period restarts it, and zero or a negative value stops it and reads back 0.
TEST_F(FormTest, TimerPeriodRules) {
  const ControlRef clock = named("时钟1");
  QTimer* timer = form.timer(clock);
  form.setPeriod(clock, 1000);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(form.period(clock), 1000);
  QTest::qWait(30);
  const int before = timer->remainingTime();
  form.setPeriod(clock, 1000);  // the same period does not restart the interval
  // After waiting 30 ms the remaining time can only have fallen; a restart would have put it back
  // near 1000.
  EXPECT_LE(timer->remainingTime(), before);
  form.setPeriod(clock, 500);
  EXPECT_EQ(form.period(clock), 500);
  // A restart at 500 ms leaves well over 400 ms remaining.
  EXPECT_GT(timer->remainingTime(), 400);
  form.setPeriod(clock, -1);
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(form.period(clock), 0);
  form.setPeriod(clock, 0);
  EXPECT_FALSE(timer->isActive());
}

// With a 10 ms period the handler must run twice within five seconds, each time with the clock
// itself as a timer source.
TEST_F(FormTest, TimerTicksReachTheBoundHandler) {
  const ControlRef clock = named("时钟1");
  int ticks = 0;
  form.bind(clock, ui::Event::Tick, [&] {
    EXPECT_EQ(form.eventSource(ControlKind::Timer), clock);
    ++ticks;
  });
  form.setPeriod(clock, 10);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 5000));
}

// The flag starts true, so a Created handler that never ran would also fail the check; open() must
// run Created while the window is still hidden, then show it.
TEST_F(FormTest, OpenRunsTheCreatedEventBeforeShowing) {
  bool shownDuringCreated = true;
  form.bind(form.window(), ui::Event::Created,
            [&] { shownDuringCreated = form.widget(form.window())->isVisible(); });
  form.open();
  EXPECT_FALSE(shownDuringCreated);
  EXPECT_TRUE(form.widget(form.window())->isVisible());
}

// Paints the widget into an image of its own size, so tests read the colours actually drawn rather
// than properties.
QImage render(QWidget* widget) {
  QImage image(widget->size(), QImage::Format_RGB32);
  widget->render(&image);
  return image;
}

// Pixel (4, 4) is inside the border, where the button's background shows.
TEST_F(FormTest, OwnerDrawnButtonsDrawTheColoursOfTheirState) {
  const ControlRef card = form.clone(named("超级按钮1"));
  form.setVisible(card, true);
  form.open();
  auto* button = static_cast<ui::OwnerDrawnButton*>(form.widget(card));
  const QPoint inside(4, 4);
  // Template: black on the button face.
  EXPECT_EQ(ui::fromQColor(render(button).pixelColor(inside)), ui::kButtonFace);
  // Without standard colours the button paints its normal colours: here bold white on blue.
  form.setStandardColours(card, false);
  form.setBold(card, true);
  form.setNormalTextColour(card, ui::kWhite);
  form.setNormalBackgroundColour(card, ui::kBlue);
  EXPECT_TRUE(form.bold(card));
  EXPECT_EQ(form.normalTextColour(card), ui::kWhite);
  EXPECT_EQ(form.normalBackgroundColour(card), ui::kBlue);
  EXPECT_EQ(button->drawnBackground(), ui::kBlue);
  EXPECT_EQ(ui::fromQColor(render(button).pixelColor(inside)), ui::kBlue);
  // With the focus: white on blue, whatever the normal colours.
  form.setNormalBackgroundColour(card, ui::kLightGrey);
  button->setFocus();
  QApplication::processEvents();
  // The focus look is checked only if the focus really arrived, since the platform may refuse it
  // to a window that is not active.
  if (button->hasFocus()) {
    EXPECT_EQ(button->drawnText(), ui::kWhite);
    EXPECT_EQ(ui::fromQColor(render(button).pixelColor(inside)), ui::kBlue);
  }
  button->clearFocus();
  EXPECT_EQ(ui::fromQColor(render(button).pixelColor(inside)), ui::kLightGrey);
  // Standard colours: the desktop's button colours instead.
  form.setStandardColours(card, true);
  EXPECT_EQ(button->drawnBackground(), ui::fromQColor(button->palette().color(QPalette::Button)));

  // The explanation button is flat, and focus does not give it the white-on-blue look: it stays
  // black on light grey.
  const ControlRef explain = named("查看题解");
  auto* explainButton = static_cast<ui::OwnerDrawnButton*>(form.widget(explain));
  EXPECT_EQ(explainButton->look().style, ui::ButtonStyle::Flat);
  explainButton->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(explainButton->drawnText(), ui::kBlack);
  EXPECT_EQ(explainButton->drawnBackground(), ui::kLightGrey);
}

using FormDeathTest = FormTest;

// The runtime's message, on a line of its own in what the dying process wrote.
constexpr const char* kFatal = "(^|\n)运行时出错!";

// Any use of an empty reference, setter or getter, ends the process with code 255 and the
// runtime's message.
TEST_F(FormDeathTest, AnEmptyControlRefIsFatal) {
  EXPECT_EXIT(form.setVisible(ControlRef{}, true), testing::ExitedWithCode(255), kFatal);
  EXPECT_EXIT(form.caption(ControlRef{}), testing::ExitedWithCode(255), kFatal);
}

// Fatal in turn: a name the template lacks, a control number not in window 1, a window other than
// this form's, checking a label, and placing a timer.
TEST_F(FormDeathTest, UnknownControlsAndMissingPropertiesAreFatal) {
  EXPECT_EXIT(form.control("没有这个"), testing::ExitedWithCode(255), kFatal);
  EXPECT_EXIT(form.tag(ControlRef{1, 9999}), testing::ExitedWithCode(255), kFatal);
  EXPECT_EXIT(form.tag(ControlRef{2, 1}), testing::ExitedWithCode(255), kFatal);
  EXPECT_EXIT(form.setChecked(named("问题标签"), true), testing::ExitedWithCode(255),
              kFatal);
  EXPECT_EXIT(form.setLeft(named("时钟1"), 3), testing::ExitedWithCode(255), kFatal);
}

// The handler asks for an owner-drawn source, but delivery names 上一题, a push button, as the
// source.
TEST_F(FormDeathTest, AnEventFromAControlOfAnotherKindIsFatal) {
  const ControlRef cardTemplate = named("超级按钮1");
  form.bind(cardTemplate, ui::Event::Clicked,
            [&] { form.eventSource(ControlKind::OwnerDrawnButton); });
  EXPECT_EXIT(form.deliver(cardTemplate, ui::Event::Clicked, named("上一题")),
              testing::ExitedWithCode(255), kFatal);
}

// The single shot fires inside the message box's own event loop, prints the box's text to stderr
// and closes the box; the death test's pattern then proves the box showed the message before the
// process ended with code 255.
TEST_F(FormDeathTest, TheFatalErrorShowsAMessageBoxBeforeEnding) {
  const auto fatalWithBox = [this] {
    ui::installFatalMessageBox();
    QTimer::singleShot(0, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // With no box up nothing is printed, so the expected output is missing and the test fails.
      if (box == nullptr) return;
      std::fprintf(stderr, "box shown: %s\n", box->text().toStdString().c_str());
      box->accept();
    });
    form.setVisible(ControlRef{}, true);
  };
  EXPECT_EXIT(fatalWithBox(), testing::ExitedWithCode(255), "box shown: 运行时出错!");
}

}  // namespace
