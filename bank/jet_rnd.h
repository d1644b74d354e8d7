#pragma once
// Jet's Rnd, which Jet takes from the VBA expression service: a 24-bit state, a linear
// congruential step, and for a negative argument a state taken from the argument's Single bit
// pattern, so that Rnd(negative) depends on the argument alone.

#include <cstdint>
#include <optional>

namespace bank {

class JetRnd {
 public:
  // Rnd(x). Empty when x does not fit a Single (Jet reports an overflow) or is not a number.
  std::optional<double> next(double x);

 private:
  std::uint32_t state_ = 0x50000;
};

}  // namespace bank
