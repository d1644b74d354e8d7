/*
 * Scales a 24-bit state held in the object into [0, 1): each call may first reseed it from a
 * negative argument, then takes one congruential step.
 */
#include "bank/jet_rnd.h"

#include <bit>
#include <cmath>
#include <limits>

namespace bank {
namespace {

constexpr std::uint32_t kStateMask = 0xFFFFFF;
constexpr double kStateScale = 16777216.0;  // 2^24

}  // namespace

std::optional<double> JetRnd::next(double x) {
  if (std::isnan(x) || std::fabs(x) > std::numeric_limits<float>::max()) return std::nullopt;
  const auto single = static_cast<float>(x);
  // Zero returns the previous value again without stepping the state.
  if (single == 0.0f) return state_ / kStateScale;
  if (single < 0.0f) {
    const auto bits = std::bit_cast<std::uint32_t>(single);
    state_ = (bits + (bits >> 24)) & kStateMask;
  }
  state_ = (state_ * 0x43FD43FDu + 0xC39EC3u) & kStateMask;
  return state_ / kStateScale;
}

}  // namespace bank
