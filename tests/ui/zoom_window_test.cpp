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
#include "ui/zoom.h"

namespace uitest {
namespace {

// km1 and km4 papers whose first questions show pictures.
bank::Paper withPictures(bank::Paper paper) {
  paper.questions[0].picture = "wide.png";
  paper.questions[1].picture = "small.png";
  return paper;
}

// Every widget of the window with its place and font height as the window opened, at 100%.
struct Measured {
  QWidget* widget;
  QRect place;
  int fontPixels;
};

std::vector<Measured> measure(const QWidget& window) {
  std::vector<Measured> widgets;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    widgets.push_back({w, w->geometry(), w->font().pixelSize()});
  }
  return widgets;
}

class ZoomWindowTest : public AccessTest {
 protected:
  void SetUp() override {
    addPicture("wide.png", encoded(840, 300, "PNG"));
    addPicture("small.png", encoded(120, 60, "PNG"));
  }
  // Every widget at the zoom of its place and font at 100%: the window, the answer card (its
  // height frameHeight at 100%), the picture and the marks of the options with them.
  void expectZoomed(const std::vector<Measured>& atHundred, int percent, int designHeight,
                    int frameHeight) {
    EXPECT_EQ(window->zoom(), percent);
    EXPECT_EQ(window->size(), QSize(ui::zoomed(820, percent), ui::zoomed(designHeight, percent)));
    for (const Measured& m : atHundred) {
      const std::string name = m.widget->objectName().toStdString();
      EXPECT_EQ(m.widget->geometry(), ui::zoomed(m.place, percent)) << name;
      EXPECT_EQ(m.widget->font().pixelSize(), ui::zoomed(m.fontPixels, percent)) << name;
    }
    EXPECT_EQ(cardFrame()->geometry(), ui::zoomed(QRect(16, 374, 788, frameHeight), percent));
    EXPECT_EQ(pictureBox()->zoom(), percent);
    // The marks of the options grow with their captions.
    for (const auto metric : {QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_IndicatorHeight}) {
      const int design = QApplication::style()->pixelMetric(metric);
      EXPECT_EQ(radio(1)->style()->pixelMetric(metric, nullptr, radio(1)),
                ui::zoomed(design, percent));
      EXPECT_EQ(autoAdvance()->style()->pixelMetric(metric, nullptr, autoAdvance()),
                ui::zoomed(design, percent));
    }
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

TEST_F(ZoomWindowTest, CtrlPlusAndMinusScaleEveryPlaceSizeFontAndPictureInQuarterSteps) {
  for (const bool km4 : {false, true}) {
    sit(withPictures(km4 ? examtest::km4Paper() : examtest::km1Paper()));
    settlePictures();
    const std::string subject = km4 ? "km4" : "km1";
    const int height = km4 ? 461 : 521;
    const int frame = km4 ? 73 : 133;
    const std::vector<Measured> atHundred = measure(*window);
    expectZoomed(atHundred, 100, height, frame);
    const QRect picture100 = pictureBox()->imageRect();
    for (const int percent : {125, 150, 175, 200}) {
      press(Qt::Key_Plus, Qt::ControlModifier);
      expectZoomed(atHundred, percent, height, frame);
      if (percent == 150 || percent == 200) shot(subject + "-answering-" + std::to_string(percent));
    }
    // The wide picture fits its box at every zoom; the small one grows with the window.
    EXPECT_EQ(pictureBox()->imageRect().width(), ui::zoomed(picture100.width(), 200));
    press(Qt::Key_Right);
    settlePictures();
    EXPECT_EQ(pictureBox()->imageRect().size(), QSize(240, 120));
    press(Qt::Key_Left);
    press(Qt::Key_Equal, Qt::ControlModifier);
    expectZoomed(atHundred, 200, height, frame);
    button("submit")->click();
    expectZoomed(atHundred, 200, height, frame);
    shot(subject + "-review-200");
    press(Qt::Key_Minus, Qt::ControlModifier);
    press(Qt::Key_Minus, Qt::ControlModifier);
    expectZoomed(atHundred, 150, height, frame);
    shot(subject + "-review-150");
    press(Qt::Key_0, Qt::ControlModifier);
    expectZoomed(atHundred, 100, height, frame);
    press(Qt::Key_Minus, Qt::ControlModifier);
    expectZoomed(atHundred, 100, height, frame);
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
    button("submit")->click();
    const QImage review = shot(subject + "-review-100");
    press(Qt::Key_Plus, Qt::ControlModifier);
    press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(shot(subject + "-review-100-again"), review) << subject;
  }
}

}  // namespace
}  // namespace uitest
