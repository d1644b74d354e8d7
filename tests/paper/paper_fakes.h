#pragma once
// A stand-in for the clock.

#include "bank/clock.h"

namespace testbank {

class FakeClock final : public bank::Clock {
 public:
  double now() const override { return time; }
  double time = 46000.5;  // 9 December 2025, 12:00
};

}  // namespace testbank
