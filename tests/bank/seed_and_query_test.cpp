/*
 * Checks the pieces around the paper query. seedText must print a seed the way Jet prints a
 * general number, and paperQuery must build the exact km1 and km4 texts from three seeds. Also
 * checked: which ksmode values name a subject, how many cards a paper of a given size gets, how
 * the fixed and given-first seed sources hand out seeds, and which seed lists parseSeedList
 * accepts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bank/paper_query.h"
#include "bank/paper_seed.h"
#include "bank/paper_seed_list.h"
#include "bank/subject_rules.h"

namespace bank {
namespace {

struct SeedTextCase {
  double seed;
  const char* text;
};

// Up to 13 significant digits, and an exponent with a sign and three digits: 0.0000999 becomes
// "9.99e-005" and 2/3 becomes "0.6666666666667".
TEST(SeedText, FormatsLikeJetGeneralNumbers) {
  const SeedTextCase cases[] = {
      {1, "1"},
      {0.5, "0.5"},
      {0.0012345, "0.0012345"},
      {0.0001, "0.0001"},
      {0.0000999, "9.99e-005"},
      {0.0000001, "1e-007"},
      {0.1234567, "0.1234567"},
      {0.9999999, "0.9999999"},
      {0.00012345, "0.00012345"},
      {0.00005, "5e-005"},
      {0.0000123, "1.23e-005"},
      {1e-100, "1e-100"},
      {1.5e20, "1.5e+020"},
      {2.0 / 3.0, "0.6666666666667"},
  };
  for (const auto& c : cases) EXPECT_EQ(seedText(c.seed), c.text) << c.seed;
}

// Only the first two seeds appear; the third, 0.5, is left out of a km1 text.
TEST(PaperQuery, Km1TextIsExact) {
  const PaperSeeds seeds{0.1234567, 0.0000999, 0.5};
  EXPECT_EQ(paperQuery(Subject::Km1, seeds),
            "(SELECT top 40 * FROM shiti where type=0 ORDER BY Rnd(0.1234567-id)) union all "
            "(SELECT top 60 * FROM shiti where type=1   ORDER BY Rnd(9.99e-005-id))");
}

// A seed of 1 prints as "1", giving Rnd(-(id+1)).
TEST(PaperQuery, Km4TextIsExact) {
  const PaperSeeds seeds{1, 0.7654321, 0.0000001};
  EXPECT_EQ(paperQuery(Subject::Km4, seeds),
            "(SELECT top 20 * FROM shiti where type=0 ORDER BY Rnd(-(id+1))) union all "
            "(SELECT top 25 * FROM shiti where type=1 ORDER BY Rnd(-(id+0.7654321))) union all "
            "(SELECT top 5 * FROM shiti where type=2  ORDER BY Rnd(-(id+1e-007)))");
}

// Case, spaces and other subjects all give no subject.
TEST(SubjectRules, KsmodeNamesASubjectOnlyByteForByte) {
  const std::pair<const char*, std::optional<Subject>> cases[] = {
      {"km1", Subject::Km1}, {"km4", Subject::Km4}, {"KM1", std::nullopt}, {"km4 ", std::nullopt},
      {" km1", std::nullopt}, {"km2", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& [ksmode, subject] : cases) EXPECT_EQ(subjectOf(ksmode), subject) << '"' << ksmode << '"';
}

// A card of its own only for a paper of exactly a subject's size: a short bank gets every card.
TEST(SubjectRules, APaperGetsTheCardOfTheSubjectWhosePaperItFills) {
  // 100 fills a km1 paper (40 + 60) and 50 a km4 paper (20 + 25 + 5); every other size gets 100.
  const std::pair<std::int64_t, std::int32_t> cases[] = {{100, 100}, {50, 50}, {49, 100}, {51, 100}, {0, 100}, {3, 100}};
  for (const auto& [size, cards] : cases) EXPECT_EQ(cardCountFor(size), cards) << size;
}

// Seeds come back in a cycle, and an empty list is refused with std::invalid_argument.
TEST(FixedSeedSource, RepeatsItsSeedsInTurn) {
  FixedSeedSource source({0.25, 0.5, 1});
  const double expected[] = {0.25, 0.5, 1, 0.25, 0.5};
  for (double seed : expected) EXPECT_EQ(source.paperSeed(), seed);
  EXPECT_THROW(FixedSeedSource({}), std::invalid_argument);
}

// Given seeds come once each; then the other source runs from its own start. With none given, that
// source supplies them all.
TEST(GivenSeedsFirst, GivesItsSeedsOnceAndThenThoseOfTheOtherSource) {
  const std::pair<std::vector<double>, std::vector<double>> cases[] = {
      {{0.1, 0.2, 0.3}, {0.1, 0.2, 0.3, 0.7, 0.8, 0.7, 0.8}},
      {{}, {0.7, 0.8, 0.7, 0.8, 0.7, 0.8, 0.7}},
  };
  for (const auto& [given, expected] : cases) {
    FixedSeedSource then({0.7, 0.8});
    GivenSeedsFirst seeds(given, then);
    std::vector<double> drawn;
    for (std::size_t i = 0; i < expected.size(); ++i) drawn.push_back(seeds.paperSeed());
    EXPECT_EQ(drawn, expected) << given.size();
  }
}

// A seed must lie in (0, 1], and there must be exactly three, separated by commas with no spaces.
// An empty field, trailing text or nan is refused, while a leading-dot or exponent form such as
// "9.99e-005" is accepted.
TEST(SeedList, TakesThreeSeedsInTheRangeOfRndAndNothingElse) {
  using Seeds = std::optional<std::vector<double>>;
  const std::pair<const char*, Seeds> cases[] = {
      {"0.1234567,0.7654321,0.5", std::vector{0.1234567, 0.7654321, 0.5}},
      {"1,1,1", std::vector{1.0, 1.0, 1.0}},
      {"0.0000001,1e-3,.5", std::vector{0.0000001, 0.001, 0.5}},
      // As the answer key of exam-bank print writes seeds (seedText).
      {"9.99e-005,1e-007,0.1234567", std::vector{0.0000999, 0.0000001, 0.1234567}},
      {"0,0.5,0.5", std::nullopt},
      {"-0.5,0.5,0.5", std::nullopt},
      {"0.5,0.5,1.0000001", std::nullopt},
      {"0.5,0.5", std::nullopt},
      {"0.5,0.5,0.5,0.5", std::nullopt},
      {"0.5,0.5,0.5,", std::nullopt},
      {"0.5,,0.5", std::nullopt},
      {"0.5, 0.5,0.5", std::nullopt},
      {"0.5,0.5,0.5x", std::nullopt},
      {"nan,0.5,0.5", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, seeds] : cases) EXPECT_EQ(parseSeedList(text), seeds) << '"' << text << '"';
}

}  // namespace
}  // namespace bank
