/*
 * Checks ui::PictureBox fed the way the picture loader feeds it: bytes go through
 * ui::decodePicture for the box's current fit, then setPicture. Each test reads back the placement
 * from imageRect, the state from hasImage and animated, or the painted pixels from a render into a
 * QImage. Together they cover centring at the image's own size, scaling down with proportions
 * kept, fitting again after a resize, animated GIFs playing on across a new decode, and an empty
 * box for broken or oversized input.
 */
#include "ui/picture_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QFile>
#include <cstdlib>
#include <filesystem>

#include "test_images.h"

namespace {

// JPEG keeps colours only nearly.
bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
         std::abs(a.blue() - b.blue()) <= 6;
}

class PictureBoxTest : public testing::Test {
 protected:
  // The box is 420 x 180 and shown, so its size is real; every expected rectangle below is worked
  // out from these two numbers.
  PictureBoxTest() {
    box.resize(420, 180);
    box.show();
  }
  // The bytes decoded for the box as it is now, as the picture loader does.
  void show(const QByteArray& bytes) { box.setPicture(ui::decodePicture(bytes, box.fit())); }
  ui::PictureBox box;
};

// A 100 x 50 image is smaller than the box, so it keeps its size and is centred at ((420-100)/2,
// (180-50)/2) = (160, 65).
TEST_F(PictureBoxTest, SmallImagesOfEveryFormatAreCentredAtTheirOwnSize) {
  // PPM is told by its content alone: no file name or first-bytes shortcut names it.
  const QByteArray images[] = {uitest::jpegBytes(100, 50), uitest::bmpBytes(100, 50),
                               uitest::stillGif(), uitest::encoded(100, 50, "PNG"),
                               uitest::encoded(100, 50, "PPM")};
  for (const QByteArray& bytes : images) {
    // The images carry no label, so the trace names each case by its first two bytes in hex.
    SCOPED_TRACE(bytes.left(2).toHex().toStdString());
    show(bytes);
    ASSERT_TRUE(box.hasImage());
    EXPECT_FALSE(box.animated());
    const QSize size = box.imageSize();
    EXPECT_EQ(box.imageRect(),
              QRect(QPoint((420 - size.width()) / 2, (180 - size.height()) / 2), size));
  }
}

TEST_F(PictureBoxTest, LargeImagesAreScaledDownWithTheirProportions) {
  show(uitest::jpegBytes(840, 180));
  // 840 x 180 must shrink by half to fit 420 across: 420 x 90, top at (180-90)/2 = 45.
  EXPECT_EQ(box.imageRect(), QRect(0, 45, 420, 90));
  show(uitest::bmpBytes(100, 360));
  // Here the height limits: 360 halves to 180, the width to 50, left at (420-50)/2 = 185.
  EXPECT_EQ(box.imageRect(), QRect(185, 0, 50, 180)) << "taller than the box";
  show(uitest::jpegBytes(420, 180));
  EXPECT_EQ(box.imageRect(), QRect(0, 0, 420, 180));
  // A box that changes size fits the picture again: the one decoded for its old size is drawn
  // scaled into place until one decoded for its new size comes.
  const QByteArray wide = uitest::jpegBytes(840, 180);
  show(wide);
  int fitChanges = 0;
  // Counting starts only now, so the single resize below must raise fitChanged exactly once.
  QObject::connect(&box, &ui::PictureBox::fitChanged, [&] { ++fitChanges; });
  box.resize(210, 90);
  EXPECT_EQ(fitChanges, 1);
  // The fit carries the new size and a zoom of 100.
  EXPECT_EQ(box.fit(), (ui::PictureFit{QSize(210, 90), 100}));
  // The same rectangle, 210 x 45 at y = (90-45)/2 = 22, is expected from the old decode scaled
  // into place and from the new one alike.
  for (const bool redecoded : {false, true}) {
    if (redecoded) show(wide);
    EXPECT_EQ(box.imageRect(), QRect(0, 22, 210, 45));
    QImage shot(box.size(), QImage::Format_RGB32);
    box.render(&shot);
    EXPECT_TRUE(near(shot.pixelColor(105, 45), Qt::darkCyan));
    // A pixel at x = 1 checks that the scaled picture reaches the left edge of the narrower box.
    EXPECT_TRUE(near(shot.pixelColor(1, 23), Qt::darkCyan));
    // Rows 10 and 80 lie above and below the 22..66 band, so they must show the window colour.
    EXPECT_EQ(shot.pixelColor(105, 10), box.palette().color(QPalette::Window));
    EXPECT_EQ(shot.pixelColor(105, 80), box.palette().color(QPalette::Window));
  }
}

TEST_F(PictureBoxTest, DrawnPixelsShowTheImageInTheMiddleOnly) {
  show(uitest::bmpBytes(100, 50, Qt::red));
  QImage shot(box.size(), QImage::Format_RGB32);
  box.render(&shot);
  // The red 100 x 50 image spans x 160..259, so the centre (210, 90) is red and x = 155, just left
  // of it, is background.
  EXPECT_EQ(shot.pixelColor(210, 90), QColor(Qt::red));
  EXPECT_EQ(shot.pixelColor(5, 5), box.palette().color(QPalette::Window));
  EXPECT_EQ(shot.pixelColor(155, 90), box.palette().color(QPalette::Window));
}

TEST_F(PictureBoxTest, AnimatedGifsPlay) {
  show(uitest::animatedGif());
  ASSERT_TRUE(box.hasImage());
  EXPECT_TRUE(box.animated());
  EXPECT_EQ(box.imageSize(), QSize(40, 20));
  QImage shot(box.size(), QImage::Format_RGB32);
  const auto centre = [&] {
    box.render(&shot);
    return shot.pixelColor(210, 90);
  };
  const QColor first = centre();
  // Waits up to three seconds for the rendered centre to change, which only a playing animation
  // can cause.
  ASSERT_TRUE(QTest::qWaitFor([&] { return centre() != first; }, 3000));
  // Decoded anew for another zoom, it plays on where it was.
  const QColor second = centre();
  // The zoom changes the fit, and the animation decoded afresh must resume on the frame already
  // shown.
  box.setZoom(200);
  show(uitest::animatedGif());
  EXPECT_EQ(centre(), second);
}

TEST_F(PictureBoxTest, WholePicturesOfTheTrickierKindsShow) {
  show(uitest::exifJpeg(200, 100));
  ASSERT_TRUE(box.hasImage()) << "JPEG with an Exif thumbnail";
  EXPECT_EQ(box.imageSize(), QSize(200, 100));
  show(uitest::twoColourGif(60, 40));
  ASSERT_TRUE(box.hasImage()) << "GIF";
  QImage shot(box.size(), QImage::Format_RGB32);
  box.render(&shot);
  // The 60 x 40 GIF is placed from y = 70; rows 80 and 105 fall in its upper and lower parts, one
  // red and one green.
  EXPECT_EQ(shot.pixelColor(210, 80), QColor(Qt::red));
  EXPECT_EQ(shot.pixelColor(210, 105), QColor(Qt::green));
}

// The pictures of the sample banks, each in the format its name says.
TEST_F(PictureBoxTest, EveryPictureOfTheSampleBanksShows) {
  int pictures = 0;
  for (const char* bank : {"km1", "km4"}) {
    // THEORY_SAMPLES_DIR is supplied at build time; each bank keeps its pictures under a picture
    // folder, searched recursively.
    const std::filesystem::path folder = std::filesystem::path(THEORY_SAMPLES_DIR) / bank / "picture";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      SCOPED_TRACE(entry.path().string());
      QFile file(QString::fromStdString(entry.path().string()));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      show(file.readAll());
      EXPECT_TRUE(box.hasImage());
      ++pictures;
    }
  }
  // Fails if the folders held no files, so an empty sample tree cannot pass unnoticed.
  EXPECT_GT(pictures, 0);
}

TEST_F(PictureBoxTest, ANullPictureClearsTheBox) {
  show(uitest::animatedGif());
  // An empty picture must reset everything, including the animation and the placement rectangle.
  box.setPicture({});
  EXPECT_FALSE(box.hasImage());
  EXPECT_FALSE(box.animated());
  EXPECT_TRUE(box.imageRect().isNull());
}

TEST_F(PictureBoxTest, BadImagesLeaveTheBoxEmpty) {
  const QByteArray jpeg = uitest::jpegBytes(200, 100);
  const QByteArray bmp = uitest::bmpBytes(200, 100);
  const QByteArray exif = uitest::exifJpeg(400, 200);
  const QByteArray gif = uitest::twoColourGif(60, 40);
  const QByteArray png = uitest::encoded(200, 100, "png");
  const QByteArray noisy = uitest::noisyJpeg(200, 100, 20000);
  QByteArray animationCut = uitest::animatedGif();
  animationCut.chop(40);  // into the second frame's data
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"no bytes", QByteArray()},
      {"random bytes", QByteArray("this is not an image at all, only text")},
      {"truncated JPEG", jpeg.left(jpeg.size() / 2)},
      {"JPEG cut short and closed again by an end marker", noisy.left(noisy.size() * 2 / 3) + QByteArray("\xFF\xD9")},
      {"PNG cut in half", png.left(png.size() / 2)},
      {"JPEG header only", jpeg.left(20)},
      {"truncated BMP", bmp.left(bmp.size() / 3)},
      {"truncated GIF", uitest::stillGif().left(30)},
      {"JPEG with an Exif thumbnail, cut in half", exif.left(exif.size() / 2)},
      {"JPEG with an Exif thumbnail, cut before its end marker", exif.left(exif.size() - 2)},
      {"GIF cut in half", gif.left(gif.size() / 2)},
      {"GIF without its trailer", gif.left(gif.size() - 1)},
      {"animated GIF cut in its second frame", animationCut},
      {"BMP promising 60000 x 60000 pixels", uitest::bmpBomb(60000, 60000)},
      {"GIF promising 65535 x 65535 pixels", uitest::gifBomb()},
  };
  for (const auto& c : cases) {
    // A valid image goes in first, so each case proves that bad bytes clear a filled box rather
    // than merely leave an empty one empty.
    show(uitest::jpegBytes(10, 10));
    show(c.bytes);
    EXPECT_FALSE(box.hasImage()) << c.what;
    QImage shot(box.size(), QImage::Format_RGB32);
    box.render(&shot);  // drawing an empty box must not fail either
  }
}

}  // namespace
