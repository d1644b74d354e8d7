// Readiness: the last three mock exams all at the pass mark or above.

#include "practice/readiness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only the last three scores decide: fewer than three is never ready, and one score under 90 among
// the last three outweighs earlier hundreds, as the trailing 89 in the six-score case shows.
TEST(Readiness, TheLastThreeExamsDecide) {
  struct Case {
    std::vector<std::int32_t> scores;
    bool ready;
  };
  const Case cases[] = {
      {{}, false},
      {{100, 100}, false},
      {{90, 90, 90}, true},
      {{89, 90, 90}, false},
      {{90, 90, 89}, false},
      {{40, 95, 92, 98}, true},
      {{95, 92, 98, 60}, false},
      {{100, 100, 100, 90, 89, 100}, false},
  };
  for (const Case& c : cases) {
    // The scores are printed on failure because the cases carry no name.
    EXPECT_EQ(practice::isReady(c.scores), c.ready) << testing::PrintToString(c.scores);
  }
}

TEST(Readiness, EachAnswerHasItsOwnSentence) {
  const struct {
    const char* what;
    std::vector<std::int32_t> scores;
    const char* says;
  } cases[] = {
      {"ready", {40, 95, 92, 98}, "最近 3 次均在 90 分以上：可以预约考试了。"},
      {"not yet", {95, 92, 98, 60}, "最近 3 次并非都在 90 分以上：还不宜预约考试，请继续练习。"},
      {"two exams", {100, 100}, "已考 2 次模拟考试：考满 3 次且都在 90 分以上，才算可以预约考试。"},
      {"none", {}, "已考 0 次模拟考试：考满 3 次且都在 90 分以上，才算可以预约考试。"},
  };
  // With fewer than three exams the sentence gives the count taken, 0 or 2, and the rule, rather
  // than a verdict.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(practice::readinessSentence(c.scores), c.says);
  }
}

}  // namespace
