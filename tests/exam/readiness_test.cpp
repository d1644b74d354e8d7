// Readiness: the last three mock exams all at the pass mark or above.

#include "exam/readiness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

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
    EXPECT_EQ(exam::isReady(c.scores), c.ready) << testing::PrintToString(c.scores);
  }
}

}  // namespace
