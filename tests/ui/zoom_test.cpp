#include "ui/zoom.h"

#include <gtest/gtest.h>

#include "test_images.h"
#include "ui/picture_box.h"

namespace ui {
namespace {

TEST(Zoom, StepsByAQuarterBetweenOneAndTwoTimes) {
  const int in[][2] = {{100, 125}, {125, 150}, {150, 175}, {175, 200}, {200, 200}};
  for (const auto& c : in) EXPECT_EQ(zoomedIn(c[0]), c[1]) << c[0];
  const int out[][2] = {{200, 175}, {175, 150}, {150, 125}, {125, 100}, {100, 100}};
  for (const auto& c : out) EXPECT_EQ(zoomedOut(c[0]), c[1]) << c[0];
}

TEST(Zoom, TheLargestFittingStepLeavesTheWholeFramedWindowOnTheScreen) {
  struct Case {
    QSize client;
    QSize frame;
    QSize available;
    int largest;
  };
  const Case cases[] = {
      // km4 and km1 on 1280×900 below a 28-pixel title bar: 1435 wide at 175% is too wide.
      {{820, 461}, {0, 28}, {1280, 900}, 150},
      {{820, 521}, {0, 28}, {1280, 900}, 150},
      // A 1366×768 laptop less a 32-pixel panel: km1 at 150% is 782 high.
      {{820, 461}, {0, 28}, {1366, 736}, 150},
      {{820, 521}, {0, 28}, {1366, 736}, 125},
      // Exactly the size of the screen fits; a pixel less does not.
      {{820, 461}, {0, 0}, {1640, 922}, 200},
      {{820, 461}, {0, 0}, {1639, 922}, 175},
      {{820, 461}, {4, 30}, {1644, 952}, 200},
      {{820, 461}, {4, 30}, {1644, 951}, 175},
      // No step fits, not even the design: it stays the design.
      {{820, 521}, {0, 0}, {800, 600}, 100},
      {{820, 521}, {0, 0}, {0, 0}, 100},
      {{820, 521}, {0, 0}, {4000, 3000}, 200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(largestFittingZoom(c.client, c.frame, c.available), c.largest)
        << c.client.height() << " on " << c.available.width() << "x" << c.available.height();
  }
}

TEST(Zoom, AFramePastTheEdgeOfTheAreaIsPlacedBackInsideIt) {
  struct Case {
    QRect frame;
    QRect area;
    QPoint placed;
  };
  const QRect school(2560, 0, 1280, 900);
  const Case cases[] = {
      {{2600, 30, 1234, 700}, school, {2600, 30}},    // inside: stays
      {{2700, 30, 1234, 700}, school, {2606, 30}},    // past the right edge
      {{2600, 400, 1234, 700}, school, {2600, 200}},  // past the bottom
      {{2500, -20, 1234, 700}, school, {2560, 0}},    // past the left and the top
      {{3000, 500, 1234, 700}, school, {2606, 200}},  // past both far edges
      {{2600, 30, 1644, 952}, school, {2560, 0}},     // larger than the area
      {{2606, 200, 1234, 700}, school, {2606, 200}},  // touching the far edges
  };
  for (const Case& c : cases) {
    EXPECT_EQ(placedInside(c.frame, c.area), c.placed) << c.frame.x() << "," << c.frame.y();
  }
}

TEST(Zoom, ScalesLengthsToTheNearestPixel) {
  struct Case {
    int pixels;
    int percent;
    int zoomed;
  };
  const Case cases[] = {
      {17, 100, 17}, {779, 100, 779}, {0, 150, 0},   {17, 125, 21},  {6, 125, 8},
      {2, 125, 3},   {17, 150, 26},   {19, 150, 29}, {14, 175, 25},  {820, 200, 1640},
      {-3, 150, -4}, {-2, 125, -2},   {-6, 125, -7}, {12, 125, 15},  {521, 175, 912},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zoomed(c.pixels, c.percent), c.zoomed) << c.pixels << " at " << c.percent;
  }
}

TEST(Zoom, RectanglesKeepEdgesThatTouchTouching) {
  // The card's columns: button c lies at 31·c − 25, 28 wide; at every zoom a button's right
  // edge stays left of the next one's left edge by the zoomed gap, give or take a pixel.
  for (int percent = kZoomMinimum; percent <= kZoomMaximum; percent += kZoomStep) {
    for (int c = 1; c < 25; ++c) {
      const QRect here = zoomed(QRect(31 * c - 25, 12, 28, 24), percent);
      const QRect next = zoomed(QRect(31 * (c + 1) - 25, 12, 28, 24), percent);
      const int gap = next.left() - (here.left() + here.width());
      EXPECT_NEAR(gap, 3 * percent / 100.0, 1.0) << c << " at " << percent;
      EXPECT_EQ(here.top(), next.top());
      EXPECT_EQ(here.height(), next.height());
    }
    // 上一题 and 下一题 share the top 338 and end where the zoomed sum of place and size does.
    const QRect prev = zoomed(QRect(16, 338, 80, 32), percent);
    EXPECT_EQ(prev.left() + prev.width(), zoomed(96, percent));
    EXPECT_EQ(prev.top() + prev.height(), zoomed(370, percent));
  }
  EXPECT_EQ(zoomed(QRect(17, 14, 779, 77), 100), QRect(17, 14, 779, 77));
  EXPECT_EQ(zoomed(QRect(17, 14, 779, 77), 200), QRect(34, 28, 1558, 154));
  EXPECT_EQ(zoomed(QRect(17, 14, 779, 77), 150), QRect(26, 21, 1168, 116));
}

TEST(Zoom, APictureIsDrawnLargerByTheZoomAndStillFitsItsBox) {
  const QByteArray small = uitest::encoded(100, 40, "PNG");
  const QByteArray large = uitest::encoded(840, 180, "PNG");
  struct Case {
    const QByteArray* bytes;
    QSize box;
    int percent;
    QRect drawn;
  };
  const Case cases[] = {
      {&small, {420, 180}, 100, {160, 70, 100, 40}},
      {&small, {630, 270}, 150, {240, 105, 150, 60}},
      {&small, {840, 360}, 200, {320, 140, 200, 80}},
      {&large, {420, 180}, 100, {0, 45, 420, 90}},
      {&large, {840, 360}, 200, {0, 90, 840, 180}},
  };
  for (const Case& c : cases) {
    PictureBox box;
    box.resize(c.box);
    box.setZoom(c.percent);
    box.setPicture(decodePicture(*c.bytes, box.fit()));
    EXPECT_EQ(box.imageRect(), c.drawn) << c.percent;
  }
  // A zoom set after the picture redraws it at the new size.
  PictureBox box;
  box.resize(840, 360);
  box.setPicture(decodePicture(small, box.fit()));
  EXPECT_EQ(box.imageRect(), QRect(370, 160, 100, 40));
  box.setZoom(200);
  EXPECT_EQ(box.imageRect(), QRect(320, 140, 200, 80));
  box.setZoom(100);
  EXPECT_EQ(box.imageRect(), QRect(370, 160, 100, 40));
}

}  // namespace
}  // namespace ui
