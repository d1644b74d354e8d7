#pragma once
// A stand-in for the clock.

#include "exam/clock.h"

namespace examtest {

class FakeClock final : public exam::Clock {
 public:
  double now() const override { return time; }
  double time = 46000.5;  // 9 December 2025, 12:00
};

}  // namespace examtest
