// Question pictures: read from the picture folder beside the bank, every format the box draws,
// and nothing for a file that is missing, damaged, or no regular file.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "exam_window_fixture.h"
#include "test_images.h"
#include "ui/picture_box.h"

namespace {

using uitest::ExamWindowTest;

class PresentationTest : public ExamWindowTest {
 protected:
  std::filesystem::path pictureFolder() { return std::filesystem::path(folder()) / "picture"; }
};

TEST_F(PresentationTest, PicturesShowAndMissingOrBadOnesLeaveTheBoxEmpty) {
  const std::pair<std::string, QByteArray> files[] = {
      {"good.jpg", uitest::jpegBytes(300, 150)},
      {"wide.bmp", uitest::bmpBytes(840, 90)},
      {"sign.gif", uitest::animatedGif()},
      {"broken.jpg", uitest::jpegBytes(300, 150).left(400)},
      {"noise.gif", QByteArray("GIF89a but nothing after")},
      {"bomb.gif", uitest::gifBomb()},
      {"sub/inner.jpg", uitest::jpegBytes(50, 50)},
  };
  auto qs = examtest::questions(0, 1, 40);
  const char* pictures[] = {"good.jpg",  "wide.bmp",    "sign.gif",    "broken.jpg",
                            "noise.gif", "bomb.gif",    "sub/inner.jpg", "missing.jpg",
                            // Outside the picture folder, and files that are not regular: a
                            // pipe would wait for a writer for ever, a device give bytes
                            // without end.
                            "../data.mdb", "pipe.jpg", "sub", "zero.jpg"};
  for (std::size_t i = 0; i < std::size(pictures); ++i) qs[i].picture = pictures[i];
  std::filesystem::create_directories(pictureFolder() / "sub");
  for (const auto& [name, bytes] : files) addPicture(name, bytes);
  ASSERT_EQ(mkfifo((pictureFolder() / "pipe.jpg").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", pictureFolder() / "zero.jpg");
  std::ofstream(std::filesystem::path(folder()) / "data.mdb") << "not a picture";
  open(examtest::paper("km1", qs));

  const std::map<std::string, QSize> expected = {
      {"good.jpg", {300, 150}}, {"wide.bmp", {840, 90}}, {"sign.gif", {40, 20}},
      {"sub/inner.jpg", {50, 50}}};
  ui::PictureBox* box = pictureBox();
  for (std::int32_t n = 1; n <= paperSize(); ++n) {
    const std::string& picture = question(n).picture;
    SCOPED_TRACE(picture);
    goTo(n);
    settlePictures();
    const auto want = expected.find(picture);
    if (want == expected.end()) {
      EXPECT_FALSE(box->hasImage());
    } else {
      ASSERT_TRUE(box->hasImage());
      EXPECT_EQ(box->imageSize(), want->second);
      EXPECT_TRUE(box->rect().contains(box->imageRect()));
      EXPECT_EQ(box->animated(), picture == "sign.gif");
    }
  }
  // An empty picture clears a box that showed one.
  goTo(1);
  settlePictures();
  EXPECT_TRUE(box->hasImage());
  goTo(40);
  EXPECT_FALSE(box->hasImage());
}

}  // namespace
