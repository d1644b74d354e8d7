// The picture loader on real files, alone and in the exam window: the guarded read, pictures
// decoded off the GUI thread, results for a question no longer on show dropped, and the
// neighbours' pictures decoded ahead.

#include "ui/picture_loader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "exam_window_fixture.h"
#include "test_images.h"
#include "ui/picture_box.h"

namespace {

// Upper bound, in milliseconds, for each wait on the loader to go idle; a loader that never
// settles fails the check in settle after a minute instead of hanging the run.
constexpr int kWaitMs = 60000;

class PictureLoaderTest : public testing::Test {
 protected:
  // The loader is given the temporary folder's root and reads pictures from its "picture"
  // subfolder, which picturePath and addPicture write into; folder is declared before loader, so
  // the folder exists when the loader is built.
  PictureLoaderTest() { QDir(folder.path()).mkpath(QStringLiteral("picture")); }

  std::filesystem::path picturePath(const std::string& name) const {
    return std::filesystem::path(folder.path().toStdString()) / "picture" / name;
  }
  // ASSERT_TRUE in a void helper returns only from the helper, so a file that cannot be opened
  // fails the test but lets the caller go on.
  void addPicture(const std::string& name, const QByteArray& bytes) {
    QFile file(QString::fromStdString(picturePath(name).string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // The pictures the loader said were ready, after it has read everything it was asked to.
  std::vector<ui::DecodedPicture> settle() {
    // Waits until the loader reports idle, then turns each recorded pictureReady's first argument
    // back into a DecodedPicture; clearing the spy means the next settle sees only signals sent
    // after this one.
    EXPECT_TRUE(QTest::qWaitFor([this] { return loader.idle(); }, kWaitMs));
    std::vector<ui::DecodedPicture> pictures;
    for (const QList<QVariant>& arguments : ready) {
      pictures.push_back(arguments[0].value<ui::DecodedPicture>());
    }
    ready.clear();
    return pictures;
  }

  QTemporaryDir folder;
  ui::PictureLoader loader{folder.path().toStdString()};
  // Declared after loader, so the spy connects to a loader that is already built.
  QSignalSpy ready{&loader, &ui::PictureLoader::pictureReady};
  // A 420 x 180 box at 100; the cases in APictureIsDecodedAtTheSizeItIsDrawnForItsFit show that
  // 200 in the second field doubles the size the picture is drawn at.
  const ui::PictureFit fit{QSize(420, 180), 100};
};

// Each case asks for one name and expects exactly one pictureReady, so the loader answers failures
// too, with an empty natural size. "Upper.JPG" is asked for as "upper.jpg" and still shows.
// "cut.jpg" is two bytes short. "../picture/good.jpg" names a file that exists, yet it is refused.
TEST_F(PictureLoaderTest, OnlyWholePicturesInRegularFilesOfBoundedSizeShowAndNothingWaits) {
  const QByteArray jpeg = uitest::jpegBytes(300, 150);
  addPicture("good.jpg", jpeg);
  addPicture("Upper.JPG", jpeg);
  addPicture("cut.jpg", jpeg.left(jpeg.size() - 2));
  addPicture("bomb.bmp", uitest::bmpBomb(60000, 60000));
  // A named pipe: reading it would block until a writer comes, so it must not open like a plain
  // file.
  ASSERT_EQ(mkfifo(picturePath("pipe.jpg").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", picturePath("zero.jpg"));
  std::filesystem::create_directory(picturePath("folder.jpg"));
  // Larger than any file read, its start a whole JPEG; sparse, so it takes no disk.
  addPicture("huge.jpg", jpeg);
  // Growing the file past kMaxPictureFileBytes keeps its whole JPEG at the start, so only the size
  // check can refuse it.
  std::filesystem::resize_file(picturePath("huge.jpg"), bank::kMaxPictureFileBytes + 1);
  const struct {
    std::string picture;
    bool shows;
  } cases[] = {
      {"good.jpg", true},      {"upper.jpg", true},    {"cut.jpg", false},
      {"bomb.bmp", false},     {"pipe.jpg", false},    {"zero.jpg", false},
      {"folder.jpg", false},   {"huge.jpg", false},    {"missing.jpg", false},
      {"../picture/good.jpg", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    loader.show(c.picture, {}, fit);
    const auto pictures = settle();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].natural, c.shows ? QSize(300, 150) : QSize());
  }
}

// The 840 x 180 picture is scaled by the fit's second field over 100, then shrunk to the box if it
// does not fit. For 420 x 180 at 100 it stays 840 x 180 and shrinks to 420 x 90. At 200 it becomes
// 1680 x 360, which shrinks to 840 x 180 in an 840 x 360 box and fits a 2000 x 500 box as it is.
TEST_F(PictureLoaderTest, APictureIsDecodedAtTheSizeItIsDrawnForItsFit) {
  addPicture("wide.jpg", uitest::jpegBytes(840, 180));
  const struct {
    ui::PictureFit fit;
    QSize drawn;
  } cases[] = {
      {{QSize(420, 180), 100}, QSize(420, 90)},
      {{QSize(840, 360), 200}, QSize(840, 180)},
      {{QSize(2000, 500), 100}, QSize(840, 180)},
      {{QSize(2000, 500), 200}, QSize(1680, 360)},
  };
  for (const auto& c : cases) {
    loader.show("wide.jpg", {}, c.fit);
    const auto pictures = settle();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].still.size(), c.drawn);
    EXPECT_EQ(pictures[0].fit, c.fit);
    EXPECT_EQ(pictures[0].natural, QSize(840, 180));
  }
}

// A second show before the first decode finishes: only the second is announced, but the first
// result is still cached under its name and fit.
TEST_F(PictureLoaderTest, APictureShownBeforeAnotherIsKeptButNeverSaidReady) {
  addPicture("first.jpg", uitest::jpegBytes(300, 150));
  addPicture("second.bmp", uitest::bmpBytes(100, 50));
  loader.show("first.jpg", {}, fit);
  loader.show("second.bmp", {}, fit);
  const auto pictures = settle();
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].natural, QSize(100, 50));
  EXPECT_TRUE(loader.holds("first.jpg", fit));
  // No picture at all: said at once.
  loader.show("", {}, fit);
  // The empty name is answered within show itself, with no wait, by a null picture.
  ASSERT_EQ(ready.size(), 1);
  EXPECT_TRUE(ready.takeFirst()[0].value<ui::DecodedPicture>().isNull());
}

// The neighbour list may hold an empty name, which is skipped. Neighbours are decoded in the
// background, because b.gif is not held until settle. They are kept only for the fit they were
// decoded for, not for the same box at 150.
TEST_F(PictureLoaderTest, TheNeighboursAreDecodedAheadForTheSameFitAndThenShowAtOnce) {
  addPicture("a.jpg", uitest::jpegBytes(300, 150));
  addPicture("b.gif", uitest::animatedGif());
  addPicture("c.bmp", uitest::bmpBytes(100, 50));
  loader.show("a.jpg", {"b.gif", "", "c.bmp"}, fit);
  EXPECT_FALSE(loader.holds("b.gif", fit));
  ASSERT_EQ(settle().size(), 1u);
  EXPECT_TRUE(loader.holds("b.gif", fit));
  EXPECT_TRUE(loader.holds("c.bmp", fit));
  EXPECT_FALSE(loader.holds("c.bmp", {QSize(420, 180), 150}));
  loader.show("b.gif", {"c.bmp", "a.jpg"}, fit);
  // b.gif was decoded ahead, so show announces it at once and leaves the loader idle.
  ASSERT_EQ(ready.size(), 1) << "without waiting";
  EXPECT_TRUE(loader.idle());
  const auto shown = ready.takeFirst()[0].value<ui::DecodedPicture>();
  EXPECT_FALSE(shown.animation.isEmpty());
  EXPECT_EQ(shown.natural, QSize(40, 20));
}

// refit decodes the picture on show again for the new fit. Because the cache is keyed by name and
// fit, going back to the first fit is answered at once from the copy already kept.
TEST_F(PictureLoaderTest, ANewFitDecodesThePictureOnShowAgain) {
  addPicture("wide.jpg", uitest::jpegBytes(840, 180));
  loader.show("wide.jpg", {}, fit);
  settle();
  const ui::PictureFit larger{QSize(840, 360), 200};
  loader.refit(larger);
  const auto pictures = settle();
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].still.size(), QSize(840, 180));
  loader.refit(fit);
  EXPECT_EQ(ready.size(), 1) << "the first fit's picture is still kept";
}

TEST_F(PictureLoaderTest, OnlyTheLastFewPicturesAreKept) {
  // Each decodes to 1000 x 1000 pixels of four bytes: four of them pass what is kept.
  const ui::PictureFit large{QSize(1000, 1000), 100};
  // With kCacheBytes of room and four bytes a pixel, this is one picture more than fits, so the
  // oldest must be dropped.
  const int count = static_cast<int>(ui::PictureLoader::kCacheBytes / (1000 * 1000 * 4)) + 1;
  for (int i = 0; i < count; ++i) {
    const std::string name = std::to_string(i) + ".png";
    addPicture(name, uitest::encoded(1000, 1000, "PNG"));
    loader.show(name, {}, large);
    settle();
  }
  EXPECT_FALSE(loader.holds("0.png", large));
  EXPECT_TRUE(loader.holds(std::to_string(count - 1) + ".png", large));
}

using uitest::ExamWindowTest;

class PicturesInTheWindowTest : public ExamWindowTest {
 protected:
  // The first PictureBox found among the window's children.
  ui::PictureBox* box() { return window->findChild<ui::PictureBox*>(); }
};

// The window holds on to no picture being decoded: the move returns before the picture is
// there, the candidate answers and moves on, and the picture never shows beside another question.
TEST_F(PicturesInTheWindowTest, AHugeJpegDoesNotHoldTheWindow) {
  // A 6000 x 6000 JPEG is slow enough to decode that goTo returns with the box still empty and the
  // loader busy, while the answer and the move to question 4 still go through.
  addPicture("huge.jpg", uitest::jpegBytes(6000, 6000));
  addPicture("small.bmp", uitest::bmpBytes(100, 50));
  auto qs = examtest::questions(1, 1, 4);
  qs[2].picture = "huge.jpg";
  qs[3].picture = "small.bmp";
  open(examtest::paper("km1", qs));
  goTo(3);
  EXPECT_FALSE(box()->hasImage()) << "decoded on the GUI thread";
  EXPECT_FALSE(pictureLoader()->idle());
  click(radio(2));
  EXPECT_EQ(session().answer(3), 2);
  click(button("nextQuestion"));
  EXPECT_EQ(session().currentQuestion(), 4);
  // Once everything is decoded the box shows question 4's picture; the huge one, finished later,
  // was dropped for a question no longer on show.
  settlePictures();
  ASSERT_TRUE(box()->hasImage());
  EXPECT_EQ(box()->imageSize(), QSize(100, 50));
  // Kept, and at once on screen when the candidate goes back, at the box's height.
  click(button("previousQuestion"));
  ASSERT_TRUE(box()->hasImage());
  EXPECT_EQ(box()->imageSize(), QSize(6000, 6000));
  // The 6000 x 6000 picture is drawn into a 180 x 180 rectangle.
  EXPECT_EQ(box()->imageRect().size(), QSize(180, 180));
}

// Pictures 1.jpg to 5.jpg are 100 to 104 pixels wide, so the width shows which question's picture
// is in the box.
TEST_F(PicturesInTheWindowTest, ThePicturesBesideTheQuestionOnShowAreDecodedAhead) {
  auto qs = examtest::questions(1, 1, 5);
  for (std::size_t i = 0; i < qs.size(); ++i) {
    qs[i].picture = std::to_string(i + 1) + ".jpg";
    addPicture(qs[i].picture, uitest::jpegBytes(100 + static_cast<int>(i), 50));
  }
  open(examtest::paper("km1", qs));
  settlePictures();
  goTo(3);
  settlePictures();
  const ui::PictureFit fit = box()->fit();
  // On question 3, the pictures of questions 2 and 4 are held beside its own, and question 5's is
  // not.
  for (const char* held : {"2.jpg", "3.jpg", "4.jpg"}) {
    EXPECT_TRUE(pictureLoader()->holds(held, fit)) << held;
  }
  EXPECT_FALSE(pictureLoader()->holds("5.jpg", fit));
  click(button("nextQuestion"));
  ASSERT_TRUE(box()->hasImage()) << "without waiting";
  // 103 pixels wide is 4.jpg, shown straight from what was decoded ahead.
  EXPECT_EQ(box()->imageSize(), QSize(103, 50));
}

}  // namespace
