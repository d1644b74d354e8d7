// The whole window at each zoom, and the 100% window as it always was.

#include <QDir>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QGroupBox>

#include "access_fixture.h"
#include "ui/owner_drawn_button.h"
#include "ui/picture_box.h"
#include "ui/screen_reader.h"
#include "ui/window_design.h"
#include "ui/zoom.h"

namespace uitest {
namespace {

// km1 and km4 papers whose first questions show pictures.
bank::Paper withPictures(bank::Paper paper) {
  paper.questions[0].picture = "wide.png";
  paper.questions[1].picture = "small.png";
  return paper;
}

class ZoomWindowTest : public AccessTest {
 protected:
  void SetUp() override {
    addPicture("wide.png", encoded(840, 300, "PNG"));
    addPicture("small.png", encoded(120, 60, "PNG"));
  }
  // The window as it looks, saved for a person to look at when THEORY_SCREENSHOT_DIR names a
  // folder.
  QImage shot(const std::string& name) {
    tick();
    settlePictures();
    const QImage image = grab();
    if (const char* dir = std::getenv("THEORY_SCREENSHOT_DIR")) {
      image.save(QDir(QString::fromUtf8(dir)).filePath(QString::fromStdString(name + ".png")));
    }
    return image;
  }
};

// Every control of the design, at 100%, with its place and font height.
struct DesignedControl {
  QWidget* widget;
  ui::Place place;
  int fontPixels;
};

std::vector<DesignedControl> designedControls(ui::ExamWindow& w) {
  const ui::WindowDesign& d = ui::windowDesign();
  const auto font = [](const ui::ControlDesign& c) {
    return c.font.pixelSize > 0 ? c.font.pixelSize : ui::kDefaultFontPixels;
  };
  std::vector<DesignedControl> controls{
      {w.questionText(), d.questionText.place, font(d.questionText)},
      {w.picture(), d.picture.place, font(d.picture)},
      {w.explainButton(), d.explain.place, font(d.explain)},
      {w.verdict(), d.verdict.place, font(d.verdict)},
      {w.correctLabel(), d.correctLabel.place, font(d.correctLabel)},
      {w.correctAnswer(), d.correctAnswer.place, font(d.correctAnswer)},
      {w.remainingLabel(), d.remainingLabel.place, font(d.remainingLabel)},
      {w.time(), d.time.place, font(d.time)},
      {w.previousButton(), d.previous.place, font(d.previous)},
      {w.nextButton(), d.next.place, font(d.next)},
      {w.readAloudButton(), d.readAloud.place, font(d.readAloud)},
      {w.submitButton(), d.submit.place, font(d.submit)},
      {w.newPaperButton(), d.newPaper.place, font(d.newPaper)},
      {w.jumpLabel(), d.jumpLabel.place, font(d.jumpLabel)},
      {w.jumpBox(), d.jump.place, font(d.jump)},
      {w.jumpUnit(), d.jumpUnit.place, font(d.jumpUnit)},
      {w.score(), d.score.place, font(d.score)},
      {w.autoAdvance(), d.autoAdvance.place, font(d.autoAdvance)},
  };
  for (std::int32_t k = 1; k <= 4; ++k) {
    controls.push_back({w.optionRadio(k), ui::optionPlace(k), font(d.radio)});
    controls.push_back({w.optionBox(k), ui::optionPlace(k), font(d.box)});
    controls.push_back({w.letterButton(k), ui::letterPlace(k), font(d.letter)});
  }
  for (std::int32_t k = 1; k <= 2; ++k) {
    controls.push_back({w.judgementButton(k), ui::judgementPlace(k), font(d.judgement)});
  }
  for (std::int32_t n = 1; n <= w.session().cardCount(); ++n) {
    controls.push_back({w.card(n), ui::cardPlace(n), font(d.card)});
  }
  return controls;
}

QRect rectOf(const ui::Place& p) { return QRect(p.left, p.top, p.width, p.height); }

void expectZoomed(ui::ExamWindow& w, int percent, int designHeight, int frameHeight) {
  EXPECT_EQ(w.zoom(), percent);
  EXPECT_EQ(w.size(), QSize(ui::zoomed(ui::kClientWidth, percent), ui::zoomed(designHeight, percent)));
  for (const DesignedControl& c : designedControls(w)) {
    EXPECT_EQ(c.widget->geometry(), ui::zoomed(rectOf(c.place), percent))
        << c.widget->metaObject()->className() << " " << c.widget->accessibleName().toStdString();
    EXPECT_EQ(c.widget->font().pixelSize(), ui::zoomed(c.fontPixels, percent))
        << c.widget->accessibleName().toStdString();
  }
  ui::Place frame = ui::windowDesign().cardFrame.place;
  frame.height = frameHeight;
  EXPECT_EQ(w.cardFrame()->geometry(), ui::zoomed(rectOf(frame), percent));
  EXPECT_EQ(w.picture()->zoom(), percent);
  // The marks of the options grow with their captions.
  for (const auto metric : {QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_IndicatorHeight}) {
    const int design = QApplication::style()->pixelMetric(metric);
    EXPECT_EQ(w.optionRadio(1)->style()->pixelMetric(metric, nullptr, w.optionRadio(1)),
              ui::zoomed(design, percent));
    EXPECT_EQ(w.autoAdvance()->style()->pixelMetric(metric, nullptr, w.autoAdvance()),
              ui::zoomed(design, percent));
  }
}

TEST_F(ZoomWindowTest, CtrlPlusAndMinusScaleEveryPlaceSizeFontAndPictureInQuarterSteps) {
  for (const bool km4 : {false, true}) {
    sit(withPictures(km4 ? examtest::km4Paper() : examtest::km1Paper()));
    settlePictures();
    const std::string subject = km4 ? "km4" : "km1";
    const int height = km4 ? 461 : 521;
    const int frame = km4 ? 73 : 133;
    expectZoomed(*window, 100, height, frame);
    const QRect picture100 = window->picture()->imageRect();
    for (const int percent : {125, 150, 175, 200}) {
      press(Qt::Key_Plus, Qt::ControlModifier);
      expectZoomed(*window, percent, height, frame);
      if (percent == 150 || percent == 200) shot(subject + "-answering-" + std::to_string(percent));
    }
    // The wide picture fits its box at every zoom; the small one grows with the window.
    EXPECT_EQ(window->picture()->imageRect().width(), ui::zoomed(picture100.width(), 200));
    press(Qt::Key_Right);
    settlePictures();
    EXPECT_EQ(window->picture()->imageRect().size(), QSize(240, 120));
    press(Qt::Key_Left);
    press(Qt::Key_Equal, Qt::ControlModifier);
    expectZoomed(*window, 200, height, frame);
    session().submit();
    expectZoomed(*window, 200, height, frame);
    shot(subject + "-review-200");
    press(Qt::Key_Minus, Qt::ControlModifier);
    press(Qt::Key_Minus, Qt::ControlModifier);
    expectZoomed(*window, 150, height, frame);
    shot(subject + "-review-150");
    press(Qt::Key_0, Qt::ControlModifier);
    expectZoomed(*window, 100, height, frame);
    press(Qt::Key_Minus, Qt::ControlModifier);
    expectZoomed(*window, 100, height, frame);
  }
}

// Zooming in and back leaves every pixel as it was.
TEST_F(ZoomWindowTest, BackAtOneHundredPercentTheWindowIsPixelForPixelAsBefore) {
  for (const bool km4 : {false, true}) {
    sit(withPictures(km4 ? examtest::km4Paper() : examtest::km1Paper()));
    settlePictures();
    const std::string subject = km4 ? "km4" : "km1";
    const QImage answering = shot(subject + "-answering-100");
    press(Qt::Key_Plus, Qt::ControlModifier);
    press(Qt::Key_Plus, Qt::ControlModifier);
    press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(shot(subject + "-answering-100-again"), answering) << subject;
    session().submit();
    const QImage review = shot(subject + "-review-100");
    press(Qt::Key_Plus, Qt::ControlModifier);
    press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(shot(subject + "-review-100-again"), review) << subject;
  }
}

}  // namespace
}  // namespace uitest
