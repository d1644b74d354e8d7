/*
 * Tests how paths into a bank folder are built. A temporary folder holds data.mdb and a picture
 * tree in which each file contains its own relative name, so reading a file shows which one a path
 * reached. picturePath is checked for letter case, backslash separators, choice among case
 * variants and refusal of values that leave the picture folder; programDirectory is checked as
 * well.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bank/question_bank.h"
#include "bank_fixture.h"

namespace bank {
namespace {
namespace fs = std::filesystem;

class PicturePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "picture-path-XXXXXX").string();
    // mkdtemp creates the folder and writes its name over the X's in place, so pattern holds the
    // real path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // ab/AB and exact/Exact are deliberate case-variant pairs for the tests of which spelling
    // wins.
    for (const char* file : {"Abc.JPG", "sub/Dir/x.png", "two/ab.gif", "two/AB.gif",
                             "图1.jpg", "exact.bmp", "Exact.bmp"}) {
      const fs::path path = fs::path(folder_) / "picture" / file;
      fs::create_directories(path.parent_path());
      std::ofstream(path) << file;
    }
    std::ofstream(fs::path(folder_) / "data.mdb") << "bank";
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string folder_;
};

// The paths reach the files that a bank folder holds: from an absolute folder, a relative one,
// and one whose name has blanks and Chinese in it.
TEST_F(PicturePathTest, ReachTheFilesOfTheBankFolder) {
  EXPECT_EQ(testbank::fileText(bankPath(folder_)), "bank");
  for (const char* file : {"Abc.JPG", "sub/Dir/x.png", "图1.jpg"}) {
    // pictureFolder ends in a separator, so a file name can be appended to it directly.
    EXPECT_EQ(testbank::fileText(pictureFolder(folder_) + file), file);
    EXPECT_EQ(testbank::fileText(picturePath(folder_, file)), file);
  }

  const fs::path chinese = fs::path(folder_) / "题库 一";
  fs::create_directories(chinese / "picture");
  std::ofstream(chinese / "data.mdb") << "题库";
  std::ofstream(chinese / "picture" / "标志.gif") << "gif";
  EXPECT_EQ(testbank::fileText(bankPath(chinese.string())), "题库");
  EXPECT_EQ(testbank::fileText(picturePath(chinese.string(), "标志.GIF")), "gif");

  const fs::path workingFolder = fs::current_path();
  // Relative bank folders resolve against the working directory. Only EXPECT checks run before the
  // restore, so it always happens.
  fs::current_path(folder_);
  EXPECT_EQ(testbank::fileText(bankPath("题库 一")), "题库");
  EXPECT_EQ(testbank::fileText(picturePath("题库 一", "标志.gif")), "gif");
  EXPECT_EQ(testbank::fileText(bankPath(".")), "bank");
  fs::current_path(workingFolder);
}

TEST(ProgramDirectory, IsTheFolderThatHoldsTheRunningProgram) {
  // Tests run from the folder that holds every program of the build.
  const std::string programs = programDirectory();
  EXPECT_TRUE(fs::is_regular_file(programs + "/paper_tests")) << programs;
  EXPECT_TRUE(fs::is_regular_file(programs + "/bank-import")) << programs;
  // The directory is given without a trailing slash, so callers add their own "/".
  EXPECT_NE(programs.back(), '/');
}

TEST_F(PicturePathTest, FindsTheFileUnderAnySpellingOfLetterCase) {
  const std::string pictures = folder_ + "/picture/";
  const struct {
    const char* value;
    std::string path;
  } cases[] = {
      {"Abc.JPG", pictures + "Abc.JPG"},
      {"abc.jpg", pictures + "Abc.JPG"},
      {"ABC.jpg", pictures + "Abc.JPG"},
      {"sub\\Dir\\x.png", pictures + "sub/Dir/x.png"},
      {"SUB\\dir\\X.PNG", pictures + "sub/Dir/x.png"},
      {"sub/dir/x.png", pictures + "sub/Dir/x.png"},
      {".\\sub\\\\Dir\\x.png", pictures + "sub/Dir/x.png"},
      {"图1.JPG", pictures + "图1.jpg"},
      // An exact name wins; among case variants the first in byte order is taken.
      {"Exact.bmp", pictures + "Exact.bmp"},
      {"exact.bmp", pictures + "exact.bmp"},
      {"EXACT.BMP", pictures + "Exact.bmp"},
      {"two\\Ab.gif", pictures + "two/AB.gif"},
      // Missing under every spelling: the exact path, which reads as no picture.
      {"missing.jpg", pictures + "missing.jpg"},
      {"nosuch\\Abc.JPG", pictures + "nosuch/Abc.JPG"},
      {"...", pictures + "..."},
  };
  for (const auto& c : cases) EXPECT_EQ(picturePath(folder_, c.value), c.path) << c.value;
}

TEST_F(PicturePathTest, RefusesValuesThatLeaveThePictureFolder) {
  for (const char* value :
       {"", "..\\data.mdb", "../data.mdb", "sub\\..\\..\\data.mdb", "sub/Dir/../../../data.mdb",
        "/etc/passwd", "\\etc\\passwd", "\\\\server\\share\\a.jpg", "C:\\pictures\\a.jpg",
        "c:a.jpg", ".", ".\\", "\\"}) {
    // Any value reaching outside the picture folder gives "": a parent step, an absolute, share or
    // drive path, or one that names the folder itself, such as "." or "\\".
    EXPECT_EQ(picturePath(folder_, value), "") << value;
  }
}

}  // namespace
}  // namespace bank
