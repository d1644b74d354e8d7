// Readiness to book the real test from the mock exams' scores, and how it is told.

#include "exam/readiness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using exam::Readiness;

TEST(Readiness, OnlyTheLastThreeScoresCountAndEachMustReachNinety) {
  const struct {
    const char* what;
    std::vector<std::int32_t> scores;
    Readiness expected;
  } cases[] = {
      {"none", {}, Readiness::TooFewExams},
      {"two passes", {100, 100}, Readiness::TooFewExams},
      {"three at the pass mark", {90, 90, 90}, Readiness::Ready},
      {"one point short in the middle", {95, 89, 98}, Readiness::NotYet},
      {"the newest failed", {98, 96, 88}, Readiness::NotYet},
      {"the oldest of three failed", {89, 92, 94}, Readiness::NotYet},
      {"an early fail no longer counts", {40, 60, 92, 94, 90}, Readiness::Ready},
      {"a late fail after many passes", {100, 100, 100, 100, 70}, Readiness::NotYet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(exam::readiness(c.scores), c.expected);
  }
}

TEST(Readiness, EachAnswerHasItsOwnSentence) {
  const std::string ready = exam::readinessText(Readiness::Ready, 9);
  const std::string notYet = exam::readinessText(Readiness::NotYet, 9);
  const std::string twoSat = exam::readinessText(Readiness::TooFewExams, 2);
  EXPECT_EQ(ready, "最近 3 次均在 90 分以上：可以预约考试了。");
  EXPECT_NE(notYet, ready);
  EXPECT_EQ(notYet.find("可以预约考试了"), std::string::npos) << notYet;
  EXPECT_NE(twoSat.find("已考 2 次"), std::string::npos) << twoSat;
  EXPECT_NE(exam::readinessText(Readiness::TooFewExams, 0), twoSat) << "says how many were sat";
}

}  // namespace
