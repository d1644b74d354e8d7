// tests/app/walks/screenshots.py on the programs of this build: it must still drive the windows to
// the pictures the READMEs and the AppStream metadata show, each the size of the window it was
// taken of. The pixels are not compared: fonts and the clock differ from machine to machine.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSize>
#include <QTemporaryDir>
#include <array>
#include <cstdlib>
#include <string>

#include "ui/practice_window.h"
#include "ui/window_design.h"

namespace {

struct Picture {
  const char* file;
  QSize size;
};

const std::array kPictures{
    Picture{"km1-picture-question.png", QSize(ui::kClientWidth, ui::kClientHeight)},
    Picture{"km4-multiple-choice.png", QSize(ui::kClientWidth, ui::kShortClientHeight)},
    Picture{"review.png", QSize(ui::kClientWidth, ui::kShortClientHeight)},
    Picture{"practice-start.png", QSize(ui::PracticeWindow::kWidth, ui::PracticeWindow::kHeight)},
    Picture{"practice-wrong-answer.png", QSize(ui::PracticeWindow::kWidth, ui::PracticeWindow::kHeight)},
    Picture{"practice-night.png", QSize(ui::PracticeWindow::kWidth, ui::PracticeWindow::kHeight)},
};

std::string text(const QSize& size) {
  return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

void expectPictureAtSize(const QDir& folder, const Picture& picture) {
  QImageReader reader(folder.filePath(picture.file));
  EXPECT_EQ(reader.format(), "png") << picture.file << ": " << reader.errorString().toStdString();
  EXPECT_EQ(text(reader.size()), text(picture.size)) << folder.path().toStdString() << "/" << picture.file;
}

QByteArray contentsOf(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

TEST(Screenshots, TheWalkTakesEveryPictureAtItsWindowsSize) {
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  // The walk's own waits give up well within this; the outer limit only catches a hang, and
  // TERM lets the walk stop its X server, its buses and the exam.
  const std::string command = "PYTHONDONTWRITEBYTECODE=1 timeout --kill-after=20 480 '" THEORY_WALK_PYTHON
                              "' -m pytest -p no:cacheprovider -q '" THEORY_SOURCE_DIR
                              "/tests/app/walks/screenshots.py' --bin '" THEORY_BIN_DIR "' --shots '" +
                              out.path().toStdString() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " ended with " << status;
  for (const Picture& picture : kPictures) expectPictureAtSize(QDir(out.path()), picture);
}

// The pictures in the source tree are the ones the READMEs and the AppStream metadata name, and
// were taken of the window as it is now.
TEST(Screenshots, TheCommittedPicturesAreShownAndFitTheWindow) {
  const QDir source(QStringLiteral(THEORY_SOURCE_DIR));
  const QByteArray metainfo = contentsOf(QStringLiteral(THEORY_METAINFO));
  const QByteArray english = contentsOf(source.filePath("README.md"));
  const QByteArray chinese = contentsOf(source.filePath("README.zh-CN.md"));
  for (const Picture& picture : kPictures) {
    expectPictureAtSize(QDir(source.filePath("docs/screenshots")), picture);
    const QByteArray file(picture.file);
    EXPECT_TRUE(metainfo.contains("/" + file + "</image>")) << picture.file;
    EXPECT_TRUE(english.contains("](docs/screenshots/" + file + ")")) << picture.file;
    EXPECT_TRUE(chinese.contains("](docs/screenshots/" + file + ")")) << picture.file;
  }
}

}  // namespace
