#pragma once
// Fresh seeds for the papers the candidate is given.

#include <cstdint>

#include "bank/paper_seed.h"

namespace exam {

class Clock;

// Re-seeds its generator for every seed from the clock, the system's entropy source and a
// draw counter: the clock alone ticks once a second, and two seeds drawn within one tick must
// still differ (but by chance).
class ClockSeedSource final : public bank::SeedSource {
 public:
  explicit ClockSeedSource(const Clock& clock);
  double paperSeed() override;

 private:
  const Clock& clock_;
  std::uint64_t draws_ = 0;
};

}  // namespace exam
