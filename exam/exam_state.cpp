/*
 * Bounds-checks the 1-based answer numbers before mapping them onto the zero-based array, and
 * hands the exam's paper fields to buildPaper.
 */
#include "exam/exam_state.h"

#include <string>

#include "exam/runtime_fatal.h"

namespace exam {
namespace {
void checkIndex(std::int32_t number) {
  if (number < 1 || number > Answers::kSize) {
    runtimeFatal("下标越界: answers(" + std::to_string(number) + ")");
  }
}
}  // namespace

AnswerCode& Answers::operator[](std::int32_t number) {
  checkIndex(number);
  // Number 1 maps to slot 0 and 100 to slot 99; checkIndex has already stopped any other number.
  return values_[static_cast<std::size_t>(number - 1)];
}

AnswerCode Answers::operator[](std::int32_t number) const {
  checkIndex(number);
  return values_[static_cast<std::size_t>(number - 1)];
}

bank::PaperState paperState(Exam& exam) {
  return {exam.explainDate, exam.examEndTime, exam.subjectCode};
}

}  // namespace exam
