// The whole window at each zoom, and the 100% window as it always was.

#include <QAccessible>
#include <QDir>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QScreen>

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

// Every widget of the window with its place and font height as the window opened, at 100%; but
// the screen reader's announcer, a pixel that nobody sees.
struct Measured {
  QWidget* widget;
  QRect place;
  int fontPixels;
};

std::vector<Measured> measure(const QWidget& window) {
  std::vector<Measured> widgets;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->objectName() == QLatin1String("announcer")) continue;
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

// The screens of screens.json, by name.
QScreen* screenNamed(const char* name) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() == QLatin1String(name)) return screen;
  }
  return nullptr;
}

// The window with its frame lies within the available area of the screen.
testing::AssertionResult onScreen(const QWidget& window, const QScreen& screen) {
  if (screen.availableGeometry().contains(window.frameGeometry())) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "frame " << window.frameGeometry().x() << ","
                                     << window.frameGeometry().y() << " "
                                     << window.frameGeometry().width() << "x"
                                     << window.frameGeometry().height() << " beyond "
                                     << screen.name().toStdString();
}

// Moves the window onto the screen, near its top left corner.
void moveTo(QWidget& window, const QScreen& screen) {
  window.move(screen.availableGeometry().topLeft() + QPoint(40, 30));
  QCoreApplication::processEvents();
}

bool saysWhyNoLarger(const QWidget& window) {
  return window.toolTip().contains(QString::fromUtf8("不能再放大"));
}

// The window's tooltip names the zoom keys, and says so when the screen holds no larger zoom.
TEST_F(ZoomWindowTest, TheZoomStopsAtTheLargestStepWhoseWindowFitsItsScreen) {
  struct Case {
    const char* screen;
    bool km4;
    int largest;
  };
  // 820×461 (km4) or 820×521 (km1) at 100%, and the frame around them.
  const Case cases[] = {
      {"desk", false, 200},   {"desk", true, 200},   {"school", false, 150},
      {"school", true, 150},  {"laptop", false, 125}, {"laptop", true, 150},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.screen) + (c.km4 ? " km4" : " km1");
    sit(c.km4 ? examtest::km4Paper() : examtest::km1Paper());
    QScreen* screen = screenNamed(c.screen);
    ASSERT_NE(screen, nullptr) << c.screen;
    moveTo(*window, *screen);
    ASSERT_EQ(window->screen(), screen) << what;
    EXPECT_TRUE(window->toolTip().contains(QString::fromUtf8("Ctrl+加号"))) << what;
    EXPECT_FALSE(saysWhyNoLarger(*window)) << what;
    for (int i = 0; i < 6; ++i) press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(window->zoom(), c.largest) << what;
    EXPECT_TRUE(onScreen(*window, *screen)) << what;
    EXPECT_EQ(saysWhyNoLarger(*window), c.largest < ui::kZoomMaximum) << what;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.get())->text(QAccessible::Description),
              window->toolTip()) << what;
    press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(window->zoom(), c.largest - ui::kZoomStep) << what;
    EXPECT_FALSE(saysWhyNoLarger(*window)) << what;
  }
}

TEST_F(ZoomWindowTest, MovedToASmallerScreenTheWindowComesDownToFitIt) {
  for (const bool km4 : {false, true}) {
    sit(km4 ? examtest::km4Paper() : examtest::km1Paper());
    QScreen* laptop = screenNamed("laptop");
    QScreen* desk = screenNamed("desk");
    ASSERT_TRUE(laptop != nullptr && desk != nullptr);
    moveTo(*window, *desk);
    for (int i = 0; i < 4; ++i) press(Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(window->zoom(), 200);
    moveTo(*window, *laptop);
    EXPECT_EQ(window->screen(), laptop);
    EXPECT_EQ(window->zoom(), km4 ? 150 : 125) << km4;
    EXPECT_EQ(window->size(), QSize(ui::zoomed(820, window->zoom()),
                                    ui::zoomed(km4 ? 461 : 521, window->zoom())));
    EXPECT_TRUE(onScreen(*window, *laptop)) << km4;
    EXPECT_TRUE(saysWhyNoLarger(*window));
    // Back on the large screen it keeps its zoom until the candidate asks for more.
    moveTo(*window, *desk);
    EXPECT_EQ(window->zoom(), km4 ? 150 : 125);
    EXPECT_FALSE(saysWhyNoLarger(*window));
    press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(window->zoom(), km4 ? 175 : 150);
  }
}

// A window that would grow past the right or bottom edge of its screen is moved back onto it.
TEST_F(ZoomWindowTest, AWindowThatGrowsPastTheEdgeOfItsScreenIsMovedBackOntoIt) {
  sit(examtest::km4Paper());
  QScreen* school = screenNamed("school");
  ASSERT_NE(school, nullptr);
  const QRect area = school->availableGeometry();
  window->move(area.right() - window->frameGeometry().width() - 10,
               area.bottom() - window->frameGeometry().height() - 10);
  QCoreApplication::processEvents();
  ASSERT_EQ(window->screen(), school);
  press(Qt::Key_Plus, Qt::ControlModifier);
  press(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(window->zoom(), 150);
  EXPECT_TRUE(onScreen(*window, *school));
}

}  // namespace
}  // namespace uitest
