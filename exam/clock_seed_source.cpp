/*
 * Each seed comes from a fresh Mersenne Twister, seeded with the clock's seconds, a draw counter
 * and two entropy words; a step in 1..10,000,000 is drawn and scaled into (0, 1].
 */
#include "exam/clock_seed_source.h"

#include <cmath>
#include <random>

#include "exam/clock.h"

namespace exam {
namespace {
constexpr int kSeedSteps = 10000000;
constexpr double kSecondsPerDay = 24 * 60 * 60;
}

ClockSeedSource::ClockSeedSource(const Clock& clock) : clock_(clock) {}

double ClockSeedSource::paperSeed() {
  const auto seconds = static_cast<std::uint64_t>(std::llround(clock_.now() * kSecondsPerDay));
  std::random_device entropy;
  std::seed_seq seeding{static_cast<std::uint32_t>(seconds),
                        static_cast<std::uint32_t>(seconds >> 32),
                        static_cast<std::uint32_t>(++draws_), entropy(), entropy()};
  std::mt19937 generator(seeding);
  std::uniform_int_distribution<int> steps(1, kSeedSteps);
  // Step 1 gives 0.0000001 and step 10,000,000 gives exactly 1.0, so a seed is never 0.
  return static_cast<double>(steps(generator)) / kSeedSteps;
}

}  // namespace exam
