// The window: its controls where the design puts them, every control wired to the session, and
// the widgets showing the session's state.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <functional>

#include "exam/review_rules.h"
#include "exam_window_fixture.h"
#include "ui/picture_box.h"
#include "ui/window_design.h"

namespace {

using exam::CardLook;
using exam::State;
using uitest::ExamWindowTest;
using uitest::Input;

class WindowTest : public ExamWindowTest {
 protected:
  struct Designed {
    const ui::ControlDesign& design;
    QWidget* widget;
  };
  // Every control of the design with the widget made from it.
  std::vector<Designed> designed() {
    const ui::WindowDesign& d = ui::windowDesign();
    ui::ExamWindow& w = *window;
    return {{d.questionText, w.questionText()},   {d.picture, w.picture()},
            {d.explain, w.explainButton()},       {d.verdict, w.verdict()},
            {d.correctLabel, w.correctLabel()},   {d.correctAnswer, w.correctAnswer()},
            {d.remainingLabel, w.remainingLabel()}, {d.time, w.time()},
            {d.previous, w.previousButton()},     {d.next, w.nextButton()},
            {d.submit, w.submitButton()},         {d.newPaper, w.newPaperButton()},
            {d.jumpLabel, w.jumpLabel()},         {d.jump, w.jumpBox()},
            {d.jumpUnit, w.jumpUnit()},           {d.score, w.score()},
            {d.autoAdvance, w.autoAdvance()},     {d.cardFrame, w.cardFrame()}};
  }
  std::vector<QWidget*> answeringOnly() {
    return {window->jumpLabel(), window->jumpBox(), window->jumpUnit(), window->autoAdvance(),
            window->submitButton()};
  }
  std::vector<QWidget*> reviewOnly() {
    return {window->score(), window->newPaperButton(), window->verdict(), window->correctLabel(),
            window->correctAnswer(), window->explainButton()};
  }
  void expectLayout(State state) {
    for (QWidget* w : answeringOnly()) EXPECT_EQ(shown(w), state == State::Answering) << w;
    for (QWidget* w : reviewOnly()) {
      if (w != window->explainButton()) {
        EXPECT_EQ(shown(w), state != State::Answering) << w;
      }
    }
  }
};

TEST_F(WindowTest, EveryControlHasThePlaceSizeCaptionFontAndColoursOfTheDesign) {
  open(examtest::km1Paper());
  for (const Designed& c : designed()) {
    SCOPED_TRACE(std::string(c.design.name));
    const ui::Place& p = c.design.place;
    EXPECT_EQ(c.widget->geometry(), QRect(p.left, p.top, p.width, p.height));
    EXPECT_EQ(c.widget->font().family().toStdString(), ui::kFontFace);
    EXPECT_EQ(c.widget->font().pixelSize(),
              c.design.font.pixelSize > 0 ? c.design.font.pixelSize : ui::kDefaultFontPixels);
    EXPECT_EQ(c.widget->font().bold(), c.design.font.bold);
    if (auto* label = qobject_cast<QLabel*>(c.widget)) {
      if (label != window->questionText() && label != window->time()) {
        EXPECT_EQ(text(label), c.design.caption);
      }
      EXPECT_EQ(textColour(label), c.design.textColour.value_or(ui::kBlack));
      EXPECT_TRUE(label->autoFillBackground());
      EXPECT_EQ(ui::fromQColor(label->palette().color(QPalette::Window)),
                c.design.background.value_or(ui::kButtonFace));
      EXPECT_EQ(label->wordWrap(), c.design.wordWrap);
      EXPECT_EQ(label->alignment(), c.design.wordWrap ? Qt::AlignLeft | Qt::AlignTop
                                                      : Qt::AlignLeft | Qt::AlignVCenter);
    } else if (auto* button = qobject_cast<QAbstractButton*>(c.widget)) {
      EXPECT_EQ(text(button), c.design.caption);
    }
  }
  // A few places as the designer wrote them.
  EXPECT_EQ(window->pos(), QPoint(50, 50));
  EXPECT_EQ(window->size(), QSize(820, 521));
  EXPECT_EQ(window->windowTitle().toStdString(), "模拟考试 km1");
  EXPECT_EQ(window->questionText()->geometry(), QRect(17, 14, 779, 77));
  EXPECT_EQ(window->submitButton()->geometry(), window->newPaperButton()->geometry());
  EXPECT_EQ(window->cardFrame()->geometry(), QRect(16, 374, 788, 133));
  EXPECT_EQ(window->cardFrame()->geometry().bottom() + 1 + 14, window->height());
  for (QWidget* child : window->findChildren<QWidget*>()) {
    EXPECT_TRUE(child->parentWidget()->rect().contains(child->geometry())) << child;
  }
}

TEST_F(WindowTest, OptionsAnswerButtonsAndCardsLieWhereTheDesignPutsThem) {
  open(examtest::km1Paper());
  const int letterLefts[] = {16, 61, 106, 151};
  for (std::int32_t k = 1; k <= 4; ++k) {
    EXPECT_EQ(radio(k)->geometry(), QRect(30, 40 * k + 60, 320, 30)) << k;
    EXPECT_EQ(box(k)->geometry(), QRect(30, 40 * k + 60, 320, 30)) << k;
    EXPECT_EQ(radio(k)->font().pixelSize(), 14);
    EXPECT_EQ(letter(k)->geometry(), QRect(letterLefts[k - 1], 300, 35, 32)) << k;
    EXPECT_EQ(text(letter(k)), std::string(1, static_cast<char>('A' + k - 1)));
  }
  EXPECT_EQ(judge(1)->geometry(), QRect(16, 300, 80, 32));
  EXPECT_EQ(judge(2)->geometry(), QRect(106, 300, 80, 32));
  EXPECT_EQ(text(judge(1)), "正确");
  EXPECT_EQ(text(judge(2)), "错误");
  for (std::int32_t n = 1; n <= 100; ++n) {
    ASSERT_NE(card(n), nullptr) << n;
    EXPECT_EQ(card(n)->parentWidget(), window->cardFrame());
    const ui::Place p = ui::cardPlace(n);
    EXPECT_EQ(card(n)->geometry(), QRect(p.left, p.top, 28, 24)) << n;
    EXPECT_EQ(text(card(n)), exam::decimalText(n));
    EXPECT_TRUE(card(n)->isVisible());
    EXPECT_EQ(card(n)->font().pixelSize(), 12);
  }
  EXPECT_EQ(card(26)->pos(), QPoint(6, 42));
  EXPECT_EQ(card(100)->pos(), QPoint(750, 102));
}

TEST_F(WindowTest, TheCardFrameIsAnEtchedLine) {
  open(examtest::km1Paper());
  QWidget* box = window->cardFrame();
  const QImage drawn = box->grab().toImage();
  const int middle = drawn.height() / 2;
  const QRgb shadow = box->palette().color(QPalette::Dark).rgb();
  const QRgb highlight = box->palette().color(QPalette::Light).rgb();
  EXPECT_EQ(drawn.pixel(0, middle), shadow);
  EXPECT_EQ(drawn.pixel(1, middle), highlight);
  EXPECT_EQ(drawn.pixel(drawn.width() - 1, middle), highlight);
  EXPECT_EQ(drawn.pixel(drawn.width() - 2, middle), shadow);
}

TEST_F(WindowTest, Km1OpensAnsweringOnQuestionOneWithAFourRowCard) {
  open(examtest::km1Paper());
  EXPECT_TRUE(desktop.boxes.empty());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->height(), 521);
  EXPECT_EQ(window->cardFrame()->height(), 133);
  EXPECT_TRUE(hasLook(1, CardLook::Current));
  // A card that was never current keeps the design's look.
  EXPECT_FALSE(card(2)->bold());
  EXPECT_EQ(card(2)->look().normalText, ui::kBlack);
  EXPECT_EQ(card(2)->look().normalBackground, ui::kButtonFace);
  EXPECT_TRUE(window->clock()->isActive());
  EXPECT_EQ(window->clock()->interval(), 1000);
  EXPECT_EQ(text(window->time()), "");
  expectLayout(State::Answering);
  EXPECT_FALSE(shown(window->explainButton()));
  EXPECT_TRUE(window->autoAdvance()->isChecked());
  EXPECT_EQ(questionText(), titleOf(1));
}

TEST_F(WindowTest, Km4OpensShorterWithATwoRowCard) {
  open(examtest::km4Paper());
  EXPECT_EQ(window->height(), 461);  // the designer's outer height 478
  EXPECT_EQ(window->cardFrame()->height(), 73);
  for (std::int32_t n = 1; n <= 50; ++n) EXPECT_NE(card(n), nullptr) << n;
  for (std::int32_t n = 51; n <= 100; ++n) EXPECT_EQ(card(n), nullptr) << n;
  EXPECT_TRUE(window->cardFrame()->rect().contains(card(50)->geometry()));
  EXPECT_TRUE(window->rect().contains(window->cardFrame()->geometry()));
  // A new paper keeps the shortened window.
  click(window->submitButton());
  click(window->newPaperButton());
  EXPECT_EQ(window->height(), 461);
}

TEST_F(WindowTest, ABankThatCannotBeOpenedShowsOneChineseBoxAndNoGarbage) {
  open({examtest::failure(bank::PaperError::Kind::NotAccessFile, "/考场/data.mdb")});
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].caption, "");
  EXPECT_EQ(desktop.boxes[0].text, "无法打开题库文件：\n/考场/data.mdb\n这不是 Access 数据库文件。");
  EXPECT_EQ(window->windowTitle().toStdString(), "");
  EXPECT_EQ(window->height(), 521);
  EXPECT_NE(card(100), nullptr);
  EXPECT_EQ(questionText(), "1、");
  EXPECT_TRUE(shown(radio(1)));
  EXPECT_TRUE(shown(radio(2)));
  EXPECT_FALSE(shown(radio(3)));
  EXPECT_EQ(text(radio(1)), "");
  EXPECT_TRUE(shown(judge(1)));
  // The clock stays empty: there is no paper whose time could run.
  clock.time += 1.0 / 24;
  tick();
  EXPECT_EQ(text(window->time()), "");
  click(window->nextButton());
  typeJump("5");
  EXPECT_EQ(session().currentQuestion(), 1);
  EXPECT_EQ(desktop.boxes.size(), 1u);
}

// Each control hands its action to the session: what the session then holds shows it.
TEST_F(WindowTest, EveryControlReachesTheSession) {
  open(examtest::km4Paper());
  setAutoAdvance(false);
  EXPECT_FALSE(session().autoAdvance());
  setAutoAdvance(true);
  EXPECT_TRUE(session().autoAdvance());
  setAutoAdvance(false);
  const std::int32_t single = firstOfType(1), multiple = firstOfType(2);
  const struct {
    const char* what;
    std::int32_t number;  // the question on show
    std::function<QWidget*()> control;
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
    if (session().currentQuestion() != a.number) goTo(a.number);
    click(a.control());
    EXPECT_EQ(session().answer(a.number), a.stored);
  }
  goTo(10);
  EXPECT_EQ(session().currentQuestion(), 10);
  click(window->previousButton());
  EXPECT_EQ(session().currentQuestion(), 9);
  click(window->nextButton());
  click(window->nextButton());
  EXPECT_EQ(session().currentQuestion(), 11);
  typeJump("33");
  EXPECT_EQ(session().currentQuestion(), 33);
  click(window->submitButton());
  EXPECT_EQ(session().state(), State::Reviewing);
  click(window->newPaperButton());
  EXPECT_EQ(session().state(), State::Answering);
  EXPECT_EQ(drawer->draws, 2);
}

TEST_F(WindowTest, TheWidgetsShowTheSessionsQuestionTicksCardsAndReview) {
  auto paper = examtest::km4Paper();
  for (auto& q : paper.questions) q.explainId = q.id;
  open(paper);
  setAutoAdvance(false);
  const std::int32_t numbers[] = {1, firstOfType(1), firstOfType(2)};
  for (const bool answering : {true, false}) {
    if (!answering) click(window->submitButton());
    for (const std::int32_t n : numbers) {
      SCOPED_TRACE(n);
      goTo(n);
      const bank::Question& q = question(n);
      EXPECT_EQ(questionText(), titleOf(n));
      for (std::int32_t k = 1; k <= 4; ++k) {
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
        EXPECT_EQ(shown(letter(k)), answering && q.type != bank::Judgement) << k;
        EXPECT_EQ(radio(k)->isChecked(), session().ticks().radios[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(box(k)->isChecked(), session().ticks().boxes[static_cast<std::size_t>(k - 1)]);
      }
      EXPECT_EQ(shown(judge(1)), answering && q.type == bank::Judgement);
      if (answering) enter(q.answer, Input::Radios);
      for (std::int32_t c = 1; c <= 50; ++c) {
        if (session().cardLook(c) != CardLook::Template) {
          EXPECT_TRUE(hasLook(c, session().cardLook(c))) << c;
        }
      }
    }
    expectLayout(answering ? State::Answering : State::Reviewing);
  }
  goTo(numbers[1]);
  EXPECT_EQ(text(window->verdict()), "恭喜您，答对了");
  EXPECT_EQ(textColour(window->verdict()), ui::kBlue);
  EXPECT_EQ(text(window->correctAnswer()), exam::answerLetters(question(numbers[1]).answer));
  EXPECT_TRUE(shown(window->explainButton()));
  click(window->explainButton());
  ASSERT_EQ(desktop.addresses.size(), 1u);
  EXPECT_EQ(desktop.addresses[0], session().explainAddress());
  EXPECT_EQ(desktop.addresses[0], "https://explain.test/tiku/" + std::to_string(question(numbers[1]).id) + ".html");
  goTo(2);
  EXPECT_EQ(text(window->verdict()), "您没有作答");
  EXPECT_EQ(textColour(window->verdict()), ui::kRed);
  EXPECT_EQ(text(window->score()), "本次得分:" + std::to_string(session().score()) + "分");
}

TEST_F(WindowTest, RadiosFormOneGroupThatTheSessionCanClear) {
  open(examtest::km1Paper());
  setAutoAdvance(false);
  goTo(firstOfType(1));
  click(radio(2));
  click(radio(3));
  EXPECT_FALSE(radio(2)->isChecked());
  EXPECT_TRUE(radio(3)->isChecked());
  click(window->nextButton());
  for (std::int32_t k = 1; k <= 4; ++k) EXPECT_FALSE(radio(k)->isChecked()) << k;
}

TEST_F(WindowTest, TheTimersTicksShowTheSessionsCountdown) {
  clock.time = 46000.5;
  open(examtest::km4Paper());
  clock.time = 46000.5 + 65.0 / 86400;
  tick();
  EXPECT_EQ(text(window->time()), session().countdownText());
  EXPECT_EQ(text(window->time()), "28:55");
  // The timer's own ticks, made quick; waited for with a bound.
  window->clock()->setInterval(1);
  clock.time = 46000.5 + 3600.0 / 86400;
  EXPECT_TRUE(QTest::qWaitFor([this] { return text(window->time()) == "-30:0"; }, 5000));
}

QImage render(QWidget* widget) {
  QImage image(widget->size(), QImage::Format_RGB32);
  widget->render(&image);
  return image;
}

// With no address offered the button hands nothing over and says so instead.
TEST_F(WindowTest, TheExplanationButtonWithoutAnAddressSaysThereIsNone) {
  open(examtest::km4Paper());
  click(window->submitButton());
  EXPECT_FALSE(shown(window->explainButton()));
  desktop.boxes.clear();
  window->explainButton()->click();
  EXPECT_TRUE(desktop.addresses.empty());
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, "本题暂无题解");
  EXPECT_EQ(desktop.boxes[0].caption, "信息：");
}

TEST_F(WindowTest, OwnerDrawnButtonsDrawTheColoursOfTheirState) {
  auto paper = examtest::km1Paper();
  paper.questions[0].explainId = 12;
  open(paper);
  QApplication::setActiveWindow(window.get());
  ui::OwnerDrawnButton* button = card(2);
  const QPoint inside(4, 4);
  // Never current: black on the button face.
  EXPECT_EQ(ui::fromQColor(render(button).pixelColor(inside)), ui::kButtonFace);
  goTo(2);
  window->setFocus();
  ASSERT_FALSE(button->hasFocus());
  EXPECT_EQ(button->drawnBackground(), ui::kBlue);
  EXPECT_EQ(ui::fromQColor(render(button).pixelColor(inside)), ui::kBlue);
  // With the focus: white on blue, whatever the normal colours.
  click(window->nextButton());
  EXPECT_EQ(button->look().normalBackground, ui::kLightGrey);
  button->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(button->hasFocus());
  EXPECT_EQ(button->drawnText(), ui::kWhite);
  EXPECT_EQ(ui::fromQColor(render(button).pixelColor(inside)), ui::kBlue);
  button->clearFocus();
  EXPECT_EQ(ui::fromQColor(render(button).pixelColor(inside)), ui::kLightGrey);
  // Standard colours: the desktop's button colours instead.
  button->setStandardColours(true);
  EXPECT_EQ(button->drawnBackground(), ui::fromQColor(button->palette().color(QPalette::Button)));

  ui::OwnerDrawnButton* explain = window->explainButton();
  EXPECT_EQ(explain->look().style, ui::ButtonStyle::Flat);
  click(window->submitButton());
  explain->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(explain->hasFocus());
  EXPECT_EQ(explain->drawnText(), ui::kBlack);
  EXPECT_EQ(explain->drawnBackground(), ui::kLightGrey);
}

}  // namespace
