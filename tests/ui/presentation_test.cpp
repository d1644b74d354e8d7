// Question presentation and restoring a stored answer, for each question type and picture.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <functional>
#include <filesystem>
#include <fstream>

#include "exam_window_fixture.h"
#include "test_images.h"
#include "ui/number_text.h"
#include "ui/picture_box.h"

namespace {

using uitest::ExamWindowTest;

class PresentationTest : public ExamWindowTest {
 protected:
  bool shown(ui::ControlRef ref) { return form().visible(ref); }
  std::vector<bool> shownOf(const ui::ControlArray<4>& a) {
    return {shown(a[1]), shown(a[2]), shown(a[3]), shown(a[4])};
  }
  std::vector<bool> checkedOf(const ui::ControlArray<4>& a) {
    return {form().checked(a[1]), form().checked(a[2]), form().checked(a[3]),
            form().checked(a[4])};
  }
  ui::PictureBox* pictureBox() { return static_cast<ui::PictureBox*>(widget(named("图片框1"))); }
  void writePicture(const std::string& name, const QByteArray& bytes) {
    std::filesystem::create_directories(std::filesystem::path(bank.folder()) / "picture");
    std::ofstream(bank.folder() + "/picture/" + name, std::ios::binary)
        .write(bytes.constData(), bytes.size());
  }
};

const std::vector<bool> kNone{false, false, false, false};
const std::vector<bool> kAll{true, true, true, true};
const std::vector<bool> kFirstTwo{true, true, false, false};

TEST_F(PresentationTest, EachTypeShowsItsControlsWhileAnsweringAndOnlyOptionsInReview) {
  build("km4", km4Questions());
  open();
  const std::int32_t judgement = firstOfType(0), single = firstOfType(1), multiple = firstOfType(2);
  ASSERT_GE(multiple, 0);
  for (const bool review : {false, true}) {
    SCOPED_TRACE(review ? "reviewing" : "answering");
    exam().examState = review ? exam::Reviewing : exam::Answering;

    window->showQuestion(judgement);
    EXPECT_EQ(exam().currentType, 0);
    EXPECT_EQ(shownOf(window->optionChecks), kNone);
    EXPECT_EQ(shownOf(window->optionRadios), kFirstTwo);
    EXPECT_EQ(caption(window->optionRadios[1]), "A");
    EXPECT_EQ(caption(window->optionRadios[2]), "B");
    EXPECT_EQ(shownOf(window->letterButtons), kNone);
    EXPECT_EQ(shown(window->judgeButtons[1]), !review);
    EXPECT_EQ(shown(window->judgeButtons[2]), !review);

    window->showQuestion(single);
    EXPECT_EQ(exam().currentType, 1);
    EXPECT_EQ(shownOf(window->optionChecks), kNone);
    EXPECT_EQ(shownOf(window->optionRadios), kAll);
    EXPECT_EQ(caption(window->optionRadios[4]), "D");
    EXPECT_EQ(shownOf(window->letterButtons), review ? kNone : kAll);
    EXPECT_FALSE(shown(window->judgeButtons[1]));

    window->showQuestion(multiple);
    EXPECT_EQ(exam().currentType, 2);
    EXPECT_EQ(shownOf(window->optionChecks), kAll);
    EXPECT_EQ(shownOf(window->optionRadios), kNone);
    EXPECT_EQ(caption(window->optionChecks[3]), "C");
    EXPECT_EQ(shownOf(window->letterButtons), review ? kNone : kAll);
    EXPECT_FALSE(shown(window->judgeButtons[2]));
    EXPECT_EQ(questionText(), ui::decimalText(multiple + 1) + "、" + paperText(multiple, "title"));
  }
}

TEST_F(PresentationTest, ShowQuestionClearsEveryOptionAndRestoreAnswerTicksTheStoredOnes) {
  build("km4", km4Questions());
  open();
  const std::int32_t judgement = firstOfType(0), single = firstOfType(1), multiple = firstOfType(2);
  struct Case {
    std::int32_t position;
    exam::AnswerCode stored;
    std::vector<bool> radios;
    std::vector<bool> checks;
  } cases[] = {
      {multiple, 134, kNone, {true, false, true, true}},
      {multiple, 31, kNone, {true, false, true, false}},
      {multiple, 0, kNone, kNone},
      {multiple, 5, kNone, kNone},
      {single, 3, {false, false, true, false}, kNone},
      {single, 0, kNone, kNone},
      {single, 13, kNone, kNone},
      {judgement, 2, {false, true, false, false}, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    for (std::int32_t k = 1; k <= 4; ++k) {
      form().setChecked(window->optionChecks[k], true);
      form().setChecked(window->optionRadios[k], k == 2);
    }
    window->showQuestion(c.position);
    EXPECT_EQ(checkedOf(window->optionRadios), kNone);
    EXPECT_EQ(checkedOf(window->optionChecks), kNone);
    exam().answers[c.position + 1] = c.stored;
    window->restoreAnswer(c.position + 1);
    EXPECT_EQ(checkedOf(window->optionRadios), c.radios);
    EXPECT_EQ(checkedOf(window->optionChecks), c.checks);
  }
}

TEST_F(PresentationTest, ThePositionPastThePaperShowsAnEmptyJudgement) {
  build("km1", km1Questions());
  open();
  window->showQuestion(99);
  EXPECT_EQ(questionText(), "100、" + paperText(99, "title"));
  window->showQuestion(100);
  EXPECT_EQ(questionText(), "101、");
  EXPECT_EQ(exam().currentType, 0);
  EXPECT_EQ(caption(window->optionRadios[1]), "");
  EXPECT_EQ(shownOf(window->optionRadios), kFirstTwo);
}

TEST_F(PresentationTest, PicturesShowAndMissingOrBadOnesLeaveTheBoxEmpty) {
  // Only judgement questions, each with its own picture case; the paper takes all 40 of them.
  auto shiti = testbank::questions(0, 1, 40);
  const std::pair<std::string, QByteArray> files[] = {
      {"good.jpg", uitest::jpegBytes(300, 150)},
      {"wide.bmp", uitest::bmpBytes(840, 90)},
      {"sign.gif", uitest::animatedGif()},
      {"broken.jpg", uitest::jpegBytes(300, 150).left(400)},
      {"noise.gif", QByteArray("GIF89a but nothing after")},
      {"bomb.gif", uitest::gifBomb()},
      {"sub/inner.jpg", uitest::jpegBytes(50, 50)},
  };
  shiti[0].picture = "good.jpg";
  shiti[1].picture = "wide.bmp";
  shiti[2].picture = "sign.gif";
  shiti[3].picture = "broken.jpg";
  shiti[4].picture = "noise.gif";
  shiti[5].picture = "bomb.gif";
  shiti[6].picture = "sub/inner.jpg";
  shiti[7].picture = "missing.jpg";
  shiti[8].picture = "../data.mdb";
  // Not regular files: a pipe would wait for a writer for ever, a device give bytes without end.
  shiti[9].picture = "pipe.jpg";
  shiti[10].picture = "sub";
  shiti[11].picture = "zero.jpg";
  build("km1", shiti);
  const std::filesystem::path folder = std::filesystem::path(bank.folder()) / "picture";
  std::filesystem::create_directories(folder / "sub");
  for (const auto& [name, bytes] : files) writePicture(name, bytes);
  ASSERT_EQ(mkfifo((folder / "pipe.jpg").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", folder / "zero.jpg");
  open();

  const std::map<std::string, QSize> expected = {
      {"good.jpg", {300, 150}}, {"wide.bmp", {840, 90}}, {"sign.gif", {40, 20}},
      {"sub/inner.jpg", {50, 50}}};
  for (std::int32_t p = 0; p < window->paper().recordCount(); ++p) {
    const std::string picture = paperText(p, "picture");
    window->showQuestion(p);
    const auto want = expected.find(picture);
    SCOPED_TRACE(picture);
    if (want == expected.end()) {
      EXPECT_FALSE(pictureBox()->hasImage());
    } else {
      ASSERT_TRUE(pictureBox()->hasImage());
      EXPECT_EQ(pictureBox()->imageSize(), want->second);
      EXPECT_TRUE(pictureBox()->rect().contains(pictureBox()->imageRect()));
      EXPECT_EQ(pictureBox()->animated(), picture == "sign.gif");
    }
  }
  // An empty picture clears a box that showed one.
  std::int32_t good = -1, none = -1;
  for (std::int32_t p = 0; p < 40; ++p) {
    if (paperText(p, "picture") == "good.jpg") good = p;
    if (paperText(p, "picture").empty()) none = p;
  }
  window->showQuestion(good);
  EXPECT_TRUE(pictureBox()->hasImage());
  window->showQuestion(none);
  EXPECT_FALSE(pictureBox()->hasImage());
}

using PresentationDeathTest = PresentationTest;

TEST_F(PresentationDeathTest, RestoringAnAnswerOutsideTheArrayIsFatal) {
  build("km1", km1Questions());
  open();
  const auto dieWith = [this](const std::function<void()>& fatal) {
    removeBankFiles();
    fatal();
  };
  EXPECT_EXIT(dieWith([this] { window->restoreAnswer(0); }), testing::ExitedWithCode(255),
              "(^|\n)运行时出错!");
  EXPECT_EXIT(dieWith([this] { window->restoreAnswer(101); }), testing::ExitedWithCode(255),
              "(^|\n)运行时出错!");
  EXPECT_EXIT(dieWith([this] { form().setCaption(window->cardButtons[101], "x"); }),
              testing::ExitedWithCode(255), "(^|\n)运行时出错!");
}

}  // namespace
