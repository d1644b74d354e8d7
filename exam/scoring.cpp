/*
 * Scores a paper by walking the record set's rows in order and comparing each row's stored answer
 * with the exam's answer for that number.
 */
#include "exam/scoring.h"

#include "bank/record_set.h"
#include "exam/exam_state.h"

namespace exam {

std::int32_t questionCount(const Exam& exam) { return exam.subjectCode == 1 ? 100 : 50; }

std::int32_t pointsPerRightAnswer(const Exam& exam) { return exam.subjectCode == 4 ? 2 : 1; }

std::int32_t scorePaper(const Exam& exam, bank::RecordSet& paper) {
  const std::int32_t count = questionCount(exam);
  std::int32_t score = 0;
  for (std::int32_t number = 1; number <= count; ++number) {
    paper.moveTo(number - 1);
    AnswerCode answer = 0;
    paper.readInteger("answer", answer);
    // exam.answers is indexed here by the 1-based question number.
    if (answer == exam.answers[number]) score += pointsPerRightAnswer(exam);
  }
  return score;
}

}  // namespace exam
