/*
 * Counts a run's judged answers while passing every call on to the recorder. It also turns the
 * counts and pass estimates into the end-of-run and end-of-exam sentences.
 */
#include "practice/run_summary.h"

#include <cmath>
#include <utility>

namespace practice {

RunTally::RunTally(std::int32_t questions, PracticeObserver* next, std::function<void()> ended)
    : questions_(questions), next_(next), ended_(std::move(ended)) {}

void RunTally::practised(const bank::Question& question, bool right) {
  if (next_ != nullptr) next_->practised(question, right);
  (right ? right_ : wrong_) += 1;
  // practised carries no position, so the one last given to reached is used. A position judged
  // again adds to right or wrong but not to judged_, so ended fires only when a new position
  // completes the run.
  const bool fresh = judged_.insert(position_).second;
  if (fresh && static_cast<std::int32_t>(judged_.size()) == questions_ && ended_) ended_();
}

void RunTally::reached(PracticeMode mode, std::int32_t position, const bank::Question& question) {
  position_ = position;
  if (next_ != nullptr) next_->reached(mode, position, question);
}

std::string shortFigure(const PassEstimate& estimate) {
  if (estimate.verdict != Verdict::Ready && estimate.verdict != Verdict::NotReady) return "—";
  // A probability of 0.576 rounds to 58 and reads "58%".
  return std::to_string(static_cast<int>(std::lround(estimate.probability * 100))) + "%";
}

std::string summaryText(const RunTally& tally, std::int32_t book, const PassEstimate& before, const PassEstimate& after) {
  std::string text = "本轮 " + std::to_string(tally.answered()) + " 题，答对 " + std::to_string(tally.right()) +
                     " 题，答错 " + std::to_string(tally.wrong()) + " 题；错题本还有 " + std::to_string(book) + " 题；";
  if (after.verdict == Verdict::TooLittle) return text + "作答还太少，暂不估计预计通过率。";
  // Without a paper the estimate part is dropped, and the trailing "；" is replaced by "。".
  if (after.verdict == Verdict::NoPaper) return text.substr(0, text.size() - std::string("；").size()) + "。";
  return text + "预计通过率 " + shortFigure(before) + " → " + shortFigure(after) + "。";
}

std::string examSummaryText(std::int32_t score, const PassEstimate& before, const PassEstimate& after) {
  const std::string text = "模拟考试 " + std::to_string(score) + " 分；";
  if (after.verdict == Verdict::TooLittle) return text + "作答还太少，暂不估计预计通过率。";
  if (after.verdict == Verdict::NoPaper) return "模拟考试 " + std::to_string(score) + " 分。";
  return text + "预计通过率 " + shortFigure(before) + " → " + shortFigure(after) + "。";
}

}  // namespace practice
