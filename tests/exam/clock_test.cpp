// The clock the exam reads and the fresh seeds drawn from it.

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <set>

#include "bank/ole_date.h"
#include "exam/clock.h"
#include "exam/clock_seed_source.h"

namespace exam {
namespace {

// now() must lie between the times read before and after it. Converting to seconds and back must
// return it unchanged, which shows it holds whole seconds.
TEST(SystemClock, LocalTimeInWholeSeconds) {
  const std::time_t before = std::time(nullptr);
  const double now = SystemClock().now();
  const std::time_t after = std::time(nullptr);
  std::tm local{};
  localtime_r(&before, &local);
  const double low = bank::oleDateFromLocalTime(local);
  localtime_r(&after, &local);
  const double high = bank::oleDateFromLocalTime(local);
  EXPECT_GE(now, low);
  EXPECT_LE(now, high);
  EXPECT_DOUBLE_EQ(bank::oleDateFromSeconds(bank::oleDateToSeconds(now)), now);
}

// A fixed time, so differing seeds cannot come from the clock moving.
class FrozenClock final : public Clock {
 public:
  double now() const override { return 46000.5; }
};

// n / 10000000 with n in 1..10000000
bool isSeed(double seed) {
  // 0.1234567 gives 1234567, within 1e-6 of a whole number.
  const double steps = seed * 1e7;
  return seed > 0 && seed <= 1 && std::fabs(steps - std::round(steps)) < 1e-6;
}

TEST(ClockSeedSource, SeedsWithinOneClockTickDiffer) {
  FrozenClock clock;
  ClockSeedSource source(clock);
  std::set<double> seen;
  double previous = source.paperSeed();
  for (int i = 0; i < 200; ++i) {
    const double seed = source.paperSeed();
    ASSERT_TRUE(isSeed(seed)) << seed;
    EXPECT_NE(seed, previous);
    seen.insert(seed);
    previous = seed;
  }
  // 200 seeds are stored, so at least 199 distinct allows a single repeat.
  EXPECT_GE(seen.size(), 199u);
}

TEST(ClockSeedSource, TwoSourcesAtTheSameTickDiffer) {
  FrozenClock clock;
  ClockSeedSource a(clock);
  ClockSeedSource b(clock);
  int equal = 0;
  for (int i = 0; i < 20; ++i) equal += a.paperSeed() == b.paperSeed();
  EXPECT_LE(equal, 1);
}

TEST(ClockSeedSource, SpreadsOverTheWholeRange) {
  FrozenClock clock;
  ClockSeedSource source(clock);
  double sum = 0;
  int low = 0;
  constexpr int kDraws = 10000;
  for (int i = 0; i < kDraws; ++i) {
    const double seed = source.paperSeed();
    sum += seed;
    low += seed <= 0.1;
  }
  // Evenly spread over (0, 1]: a mean near 0.5, and about a tenth of the draws at or below 0.1.
  EXPECT_NEAR(sum / kDraws, 0.5, 0.02);
  EXPECT_NEAR(static_cast<double>(low) / kDraws, 0.1, 0.02);
}

}  // namespace
}  // namespace exam
