#pragma once
#include <array>
#include <cstdint>

#include "bank/paper_builder.h"
#include "bank/question_bank.h"

namespace exam {

using bank::AnswerCode;

enum ExamState : std::int32_t { NotStarted = 0, Answering = 1, Reviewing = 2 };

// The candidate's answers, exactly 100, numbered from 1. An index outside 1..100 is the
// runtime's fatal error.
class Answers {
 public:
  static constexpr int kSize = 100;
  AnswerCode& operator[](std::int32_t number);
  AnswerCode operator[](std::int32_t number) const;

 private:
  std::array<AnswerCode, kSize> values_{};
};

// The state of the one exam the window runs. Every handler works on this one object.
struct Exam {
  ExamState examState = NotStarted;
  std::int32_t currentQuestion = 0;
  std::int32_t currentType = 0;
  Answers answers;
  std::int32_t subjectCode = 0;
  double examEndTime = 0;
  double explainDate = 0;
};

// The part of the exam state that buildPaper writes.
bank::PaperState paperState(Exam& exam);

}  // namespace exam
