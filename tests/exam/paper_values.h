#pragma once
// Papers made in the test as values, and a drawer that hands them out in turn.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "bank/paper.h"
#include "exam/session.h"

namespace examtest {

// count questions of one type with the ids first, first+1, ...; the title names type and id,
// the options name the id and their letter, every answer is `answer`.
inline std::vector<bank::Question> questions(std::int32_t type, std::int32_t firstId, int count,
                                             bank::AnswerCode answer = 1) {
  std::vector<bank::Question> made;
  for (int i = 0; i < count; ++i) {
    bank::Question q;
    q.id = firstId + i;
    q.type = type;
    q.title = "题" + std::to_string(type) + "-" + std::to_string(q.id);
    for (int k = 0; k < 4; ++k) {
      q.items[static_cast<std::size_t>(k)] =
          std::to_string(q.id) + static_cast<char>('A' + k);
    }
    q.answer = answer;
    made.push_back(std::move(q));
  }
  return made;
}

inline std::vector<bank::Question> concat(
    std::initializer_list<std::vector<bank::Question>> parts) {
  std::vector<bank::Question> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline bank::Paper paper(const std::string& ksmode, std::vector<bank::Question> qs,
                         double explainDate = 45292) {
  bank::Paper p;
  p.settings.caption = "模拟考试 " + ksmode;
  p.settings.ksmode = ksmode;
  if (ksmode == "km1") p.settings.subject = bank::Subject::Km1;
  if (ksmode == "km4") p.settings.subject = bank::Subject::Km4;
  p.settings.explainDate = explainDate;
  if (p.settings.subject) p.questions = std::move(qs);
  return p;
}

// A full km1 paper: 40 judgements answered 1 or 2, then 60 single choices answered 1 to 4.
inline bank::Paper km1Paper() {
  auto qs = concat({questions(0, 1, 40), questions(1, 101, 60)});
  for (auto& q : qs) q.answer = q.type == 0 ? q.id % 2 + 1 : q.id % 4 + 1;
  return paper("km1", std::move(qs));
}

// A full km4 paper: 20 judgements, 25 single choices, 5 multiple choices.
inline bank::Paper km4Paper() {
  auto qs = concat({questions(0, 1, 20), questions(1, 101, 25), questions(2, 201, 5)});
  const bank::AnswerCode multiple[] = {13, 24, 134, 2, 1234};
  for (auto& q : qs) {
    if (q.type == 0) q.answer = q.id % 2 + 1;
    if (q.type == 1) q.answer = q.id % 4 + 1;
    if (q.type == 2) q.answer = multiple[q.id - 201];
  }
  return paper("km4", std::move(qs));
}

// The number of the first question of a type on the paper, 0 when there is none.
inline std::int32_t firstOfType(const bank::Paper& paper, std::int32_t type) {
  for (std::size_t i = 0; i < paper.questions.size(); ++i) {
    if (paper.questions[i].type == type) return static_cast<std::int32_t>(i) + 1;
  }
  return 0;
}

// An answer of the type's own kind that is not `answer`, so that it scores as wrong.
inline bank::AnswerCode wrongAnswer(std::int32_t type, bank::AnswerCode answer) {
  if (type == bank::Judgement) return answer == 1 ? 2 : 1;
  if (type == bank::SingleChoice) return answer % 4 + 1;
  return answer == 13 ? 24 : 13;
}

inline bank::DrawResult failure(bank::PaperError::Kind kind, const std::string& file) {
  bank::DrawResult result;
  result.error = bank::PaperError{kind, file, "test"};
  return result;
}

// Hands out the results it was given in turn; the last one again once all are out.
class FixedDrawer final : public bank::PaperDrawer {
 public:
  explicit FixedDrawer(std::vector<bank::DrawResult> results)
      : results_(results.begin(), results.end()) {}
  explicit FixedDrawer(bank::Paper paper) : FixedDrawer(std::vector{bank::DrawResult{paper, {}}}) {}

  bank::DrawResult draw() override {
    ++draws;
    bank::DrawResult next = results_.front();
    if (results_.size() > 1) results_.pop_front();
    return next;
  }
  int draws = 0;

 private:
  std::deque<bank::DrawResult> results_;
};

}  // namespace examtest
