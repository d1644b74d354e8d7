/*
 * ExamWindow's showing of a question: showQuestion moves records_ to the position, reads type,
 * title, four items and a picture name, and sets up the form's controls for that type.
 * restoreAnswer then ticks the stored answer again, relying on the currentType that showQuestion
 * recorded, so it must come after it. Picture bytes are read from the bank folder only from a
 * regular file within the size limit, else they are empty.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "bank/picture_limits.h"
#include "bank/question_bank.h"
#include "exam/exam_state.h"
#include "ui/exam_window.h"
#include "ui/number_text.h"

namespace ui {
namespace {

// A larger picture file is not read: reading it whole would only waste memory before the
// decoder rejects it.
constexpr qint64 kMaxPictureFileBytes = bank::kMaxPictureFileBytes;

// In the order of items[0..3], which fill options 1 to 4.
constexpr const char* kItemFields[] = {"item1", "item2", "item3", "item4"};

// Only a regular file is read. Opening a pipe would wait for a writer for ever (hence the
// non-blocking open), and a device can hand out bytes without end.
QByteArray readPictureFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return QByteArray();
  QByteArray bytes;
  struct stat status{};
  // Pipes, devices, a failed fstat and oversized files all leave the bytes empty. read() is also
  // capped in case the file grows after fstat.
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= kMaxPictureFileBytes) {
    QFile file;
    // A QFile opened on a descriptor does not close it by default, so the close below is still
    // needed.
    if (file.open(fd, QIODevice::ReadOnly)) bytes = file.read(kMaxPictureFileBytes);
  }
  ::close(fd);
  return bytes;
}

}  // namespace

QByteArray ExamWindow::pictureBytes(const std::string& picture) const {
  if (picture.empty()) return QByteArray();
  const std::string path = bank::picturePath(bankFolder_, picture);
  // An empty path from picturePath means no picture, as an empty name does.
  if (path.empty()) return QByteArray();
  return readPictureFile(path);
}

void ExamWindow::showQuestion(std::int32_t position) {
  records_.moveTo(position);
  std::int32_t type = 0;
  records_.readInteger("type", type);
  exam_.currentType = type;
  const std::string title = records_.readText("title");
  std::string items[4];
  for (int i = 0; i < 4; ++i) items[i] = records_.readText(kItemFields[i]);
  const std::string picture = records_.readText("picture");

  form_.setPicture(named("图片框1"), pictureBytes(picture));
  // Position is counted from 0, so position 0 shows as "1、" before the title.
  form_.setCaption(named("问题标签"), decimalText(position + 1) + "、" + title);

  // Letter and judge buttons show only while answering. The options themselves stay visible for
  // review.
  const bool answering = exam_.examState == exam::Answering;
  switch (type) {
    // A judgement question uses radios 1 and 2 with the first two items. The other options and the
    // letter buttons are hidden.
    case bank::Judgement:
      for (std::int32_t k = 1; k <= 4; ++k) form_.setVisible(optionChecks[k], false);
      for (std::int32_t k = 1; k <= 4; ++k) form_.setVisible(optionRadios[k], k <= 2);
      form_.setCaption(optionRadios[1], items[0]);
      form_.setCaption(optionRadios[2], items[1]);
      for (std::int32_t k = 1; k <= 4; ++k) form_.setVisible(letterButtons[k], false);
      for (std::int32_t k = 1; k <= 2; ++k) form_.setVisible(judgeButtons[k], answering);
      break;
    case bank::SingleChoice:
      for (std::int32_t k = 1; k <= 4; ++k) {
        form_.setVisible(optionChecks[k], false);
        form_.setVisible(optionRadios[k], true);
        form_.setCaption(optionRadios[k], items[k - 1]);
        form_.setVisible(letterButtons[k], answering);
      }
      for (std::int32_t k = 1; k <= 2; ++k) form_.setVisible(judgeButtons[k], false);
      break;
    case bank::MultipleChoice:
      for (std::int32_t k = 1; k <= 4; ++k) {
        form_.setVisible(optionChecks[k], true);
        form_.setVisible(optionRadios[k], false);
        form_.setCaption(optionChecks[k], items[k - 1]);
        form_.setVisible(letterButtons[k], answering);
      }
      for (std::int32_t k = 1; k <= 2; ++k) form_.setVisible(judgeButtons[k], false);
      break;
    // An unknown type leaves every control as the previous question set it.
    default:
      break;
  }

  // All ticks are cleared here, so restoreAnswer starts from a clean form.
  for (std::int32_t k = 1; k <= 4; ++k) form_.setChecked(optionChecks[k], false);
  for (std::int32_t k = 1; k <= 4; ++k) form_.setChecked(optionRadios[k], false);
}

void ExamWindow::restoreAnswer(std::int32_t number) {
  const exam::AnswerCode answer = exam_.answers[number];
  if (exam_.currentType == bank::Judgement || exam_.currentType == bank::SingleChoice) {
    for (std::int32_t k = 1; k <= 4; ++k) {
      if (answer == k) form_.setChecked(optionRadios[k], true);
    }
    return;
  }
  // A multiple choice answer holds its options as decimal digits. For example, 134 ticks checks 1,
  // 3 and 4, while 0 ticks none.
  const std::string digits = decimalText(answer);
  for (std::int32_t k = 1; k <= 4; ++k) {
    if (digits.find(static_cast<char>('0' + k)) != std::string::npos) {
      form_.setChecked(optionChecks[k], true);
    }
  }
}

}  // namespace ui
