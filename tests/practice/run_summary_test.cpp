// A run's summary: what was answered, the book, and the pass probability then and now, or why
// there is no figure; the tally hears every answer, passes it on, and ends the run once each
// question has been judged.

#include "practice/run_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paper_values.h"

namespace practice {
namespace {

// Stands after the tally and keeps what reaches it, so the test can check that the tally passes on
// every call, in order.
class Passing final : public PracticeObserver {
 public:
  void practised(const bank::Question&, bool right) override { answers.push_back(right); }
  void reached(PracticeMode, std::int32_t position, const bank::Question&) override { positions.push_back(position); }
  std::vector<bool> answers;
  std::vector<std::int32_t> positions;
};

// Gives a band of 0.05 either side of p and fixed counts; the summary strings here show only the
// verdict and p as a percentage, so 0.58 appears as 58%.
PassEstimate estimate(Verdict verdict, double p) { return {verdict, p, p - 0.05, p + 0.05, 412, 179, 31}; }

TEST(RunSummary, TheTallyCountsPassesOnAndEndsOnceEveryQuestionIsJudged) {
  const auto questions = examtest::questions(bank::SingleChoice, 1, 3, 1);
  Passing next;
  int ended = 0;
  // A run of three questions; the callback counts how many times the run is declared over.
  RunTally tally(3, &next, [&] { ++ended; });
  const struct {
    std::int32_t position;
    bool right;
  } given[] = {{1, true}, {1, false}, {2, false}, {3, true}};
  for (const auto& [position, right] : given) {
    tally.reached(PracticeMode::Smart, position, questions[static_cast<std::size_t>(position - 1)]);
    tally.practised(questions[static_cast<std::size_t>(position - 1)], right);
  }
  EXPECT_EQ(ended, 1) << "the run ends when its third question is judged, once";
  EXPECT_EQ(tally.answered(), 4);
  EXPECT_EQ(tally.right(), 2);
  EXPECT_EQ(tally.wrong(), 2);
  EXPECT_EQ(next.answers, (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(next.positions, (std::vector<std::int32_t>{1, 1, 2, 3}));
}

TEST(RunSummary, SaysTheFigureThenAndNowOrWhyThereIsNone) {
  // No observer and no end callback, so the tally must work on its own.
  RunTally tally(20, nullptr, {});
  // The first three answers are wrong and the rest right, giving 17 right and 3 wrong out of 20.
  for (int i = 0; i < 20; ++i) tally.practised({}, i >= 3);
  // A TooLittle before-figure prints as a dash, TooLittle both times replaces the figures with a
  // sentence, and NoPaper drops the estimate clause altogether.
  const struct {
    PassEstimate before, after;
    const char* says;
  } cases[] = {
      {estimate(Verdict::NotReady, 0.58), estimate(Verdict::NotReady, 0.63),
       "本轮 20 题，答对 17 题，答错 3 题；错题本还有 23 题；预计通过率 58% → 63%。"},
      {estimate(Verdict::TooLittle, 0), estimate(Verdict::Ready, 0.91),
       "本轮 20 题，答对 17 题，答错 3 题；错题本还有 23 题；预计通过率 — → 91%。"},
      {estimate(Verdict::TooLittle, 0), estimate(Verdict::TooLittle, 0),
       "本轮 20 题，答对 17 题，答错 3 题；错题本还有 23 题；作答还太少，暂不估计预计通过率。"},
      {estimate(Verdict::NoPaper, 0), estimate(Verdict::NoPaper, 0), "本轮 20 题，答对 17 题，答错 3 题；错题本还有 23 题。"},
  };
  // 23 is the book count, which the summary prints after the run's tally.
  for (const auto& c : cases) EXPECT_EQ(summaryText(tally, 23, c.before, c.after), c.says);
  EXPECT_EQ(examSummaryText(94, estimate(Verdict::NotReady, 0.58), estimate(Verdict::NotReady, 0.61)),
            "模拟考试 94 分；预计通过率 58% → 61%。");
}

}  // namespace
}  // namespace practice
