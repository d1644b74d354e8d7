#pragma once
// What a practice run did, told when it ends: 「本轮 20 题，答对 17 题，答错 3 题；错题本还有 23 题；
// 预计通过率 58% → 63%。」 The tally stands between the session and the run's recorder and hears
// every judged answer; a run ends when each of its questions has been judged once, or when the
// candidate leaves it with some answered.

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "practice/pass_estimate.h"
#include "practice/practice_session.h"

namespace practice {

class RunTally final : public PracticeObserver {
 public:
  // next: the run's recorder (none without records), told of everything as before. ended: once,
  // when the last question not yet judged has been.
  RunTally(std::int32_t questions, PracticeObserver* next, std::function<void()> ended);

  void practised(const bank::Question& question, bool right) override;
  void reached(PracticeMode mode, std::int32_t position, const bank::Question& question) override;

  std::int32_t answered() const { return right_ + wrong_; }
  std::int32_t right() const { return right_; }
  std::int32_t wrong() const { return wrong_; }

 private:
  std::int32_t questions_;
  PracticeObserver* next_;
  std::function<void()> ended_;
  std::set<std::int32_t> judged_;  // positions
  std::int32_t position_ = 0;
  std::int32_t right_ = 0;
  std::int32_t wrong_ = 0;
};

// "58%", or "—" where the estimate gives no figure.
std::string shortFigure(const PassEstimate& estimate);
std::string summaryText(const RunTally& tally, std::int32_t book, const PassEstimate& before, const PassEstimate& after);
// After a handed-in mock exam: 「模拟考试 94 分；预计通过率 58% → 63%。」
std::string examSummaryText(std::int32_t score, const PassEstimate& before, const PassEstimate& after);

}  // namespace practice
