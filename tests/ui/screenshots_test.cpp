// scripts/screenshots.sh on the programs of this build: it must still drive the window to the
// three pictures the READMEs show, each the size of the window it was taken of. The pixels are
// not compared: fonts and the clock differ from machine to machine.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImageReader>
#include <QSize>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "ui/window_design.h"

namespace {

std::string text(const QSize& size) {
  return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

struct Picture {
  const char* file;
  QSize size;
};

TEST(Screenshots, TheScriptTakesEveryPictureAtItsWindowsSize) {
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  // The script's own waits give up well within this; the outer limit only catches a hang, and
  // TERM lets the script stop its X server and the exam.
  const std::string command = "timeout --kill-after=20 480 bash '" THEORY_SOURCE_DIR
                              "/scripts/screenshots.sh' '" THEORY_BIN_DIR "' '" +
                              out.path().toStdString() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " ended with " << status;

  const QSize km1(ui::kClientWidth, ui::kClientHeight);
  const QSize km4(ui::kClientWidth, ui::kShortClientHeight);
  for (const Picture& picture : {Picture{"km1-picture-question.png", km1},
                                 Picture{"km4-multiple-choice.png", km4},
                                 Picture{"review.png", km4}}) {
    QImageReader reader(out.filePath(picture.file));
    EXPECT_EQ(reader.format(), "png") << picture.file << ": " << reader.errorString().toStdString();
    EXPECT_EQ(text(reader.size()), text(picture.size)) << picture.file;
  }
}

}  // namespace
