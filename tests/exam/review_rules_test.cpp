#include "exam/review_rules.h"

#include "exam/session.h"

#include <gtest/gtest.h>

namespace {

TEST(AnswerLetters, LettersInFixedOrderOfTheDigitsPresent) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {1, "A"},     {2, "B"},     {3, "C"},   {4, "D"},   {13, "AC"},   {31, "AC"},
      {124, "ABD"}, {421, "ABD"}, {1234, "ABCD"},         {0, ""},      {5, ""},
      {50, ""},     {151, "A"},   {-12, "AB"},            {44, "D"}};
  for (const auto& [answer, letters] : cases) {
    EXPECT_EQ(exam::answerLetters(answer), letters) << answer;
  }
}

TEST(LinearDateTime, KeepsNonNegativeAndLinearisesNegativeDays) {
  EXPECT_DOUBLE_EQ(exam::linearDateTime(0), 0);
  EXPECT_DOUBLE_EQ(exam::linearDateTime(45000.5), 45000.5);
  // 29 December 1899 06:00 lies before 30 December 1899 00:00 and after 28 December 18:00.
  EXPECT_DOUBLE_EQ(exam::linearDateTime(-1.25), -0.75);
  EXPECT_DOUBLE_EQ(exam::linearDateTime(-1.75), -0.25);
  EXPECT_LT(exam::linearDateTime(-2.75), exam::linearDateTime(-1.25));
  EXPECT_LT(exam::linearDateTime(-1.25), exam::linearDateTime(-1.75));
  EXPECT_LT(exam::linearDateTime(-1.75), exam::linearDateTime(0));
}

TEST(LinearDateTime, ClampsToTheValidDates) {
  EXPECT_DOUBLE_EQ(exam::linearDateTime(1e9), 2958465);
  EXPECT_DOUBLE_EQ(exam::linearDateTime(-1e9), -657434);
  EXPECT_DOUBLE_EQ(exam::linearDateTime(2958465), 2958465);
}

TEST(ExplainLink, OfferedOnlyForAPageAndADateStrictlyInThePast) {
  const double now = 46000.5;
  EXPECT_TRUE(exam::explainLinkOffered(7, 45000, now));
  EXPECT_FALSE(exam::explainLinkOffered(0, 45000, now));
  EXPECT_FALSE(exam::explainLinkOffered(7, now, now));
  EXPECT_FALSE(exam::explainLinkOffered(7, now + 1.0 / 86400, now));
  EXPECT_TRUE(exam::explainLinkOffered(-3, 0, now));
  // Negative dates compare by the moment they stand for.
  EXPECT_TRUE(exam::explainLinkOffered(7, -1.25, -1.75));
  EXPECT_FALSE(exam::explainLinkOffered(7, -1.75, -1.25));
  // Both beyond the range clamp to the same day: not strictly before.
  EXPECT_FALSE(exam::explainLinkOffered(7, 5e6, 6e6));
}

// The library is built with the cache setting THEORY_EXPLAIN_BASE_URL and has no value of its
// own to fall back on; the test gets the setting under another name.
TEST(ExplainAddress, TheBaseAddressIsTheBuildSetting) {
  EXPECT_EQ(exam::defaultExplainBaseUrl(), CONFIGURED_EXPLAIN_BASE_URL);
}

}  // namespace
