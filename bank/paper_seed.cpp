#include "bank/paper_seed.h"

#include <charconv>
#include <stdexcept>
#include <utility>

namespace bank {

FixedSeedSource::FixedSeedSource(std::vector<double> seeds) : seeds_(std::move(seeds)) {
  if (seeds_.empty()) throw std::invalid_argument("FixedSeedSource needs at least one seed");
}

double FixedSeedSource::paperSeed() {
  const double seed = seeds_[next_];
  next_ = (next_ + 1) % seeds_.size();
  return seed;
}

GivenSeedsFirst::GivenSeedsFirst(std::vector<double> given, SeedSource& then)
    : given_(std::move(given)), then_(then) {}

double GivenSeedsFirst::paperSeed() {
  if (next_ < given_.size()) return given_[next_++];
  return then_.paperSeed();
}

// to_chars rather than printf: the window's locale may use a decimal comma, which would break
// the SQL.
std::string seedText(double seed) {
  char buffer[40];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, seed, std::chars_format::general, 13).ptr;
  std::string text(buffer, end);
  const std::size_t exponent = text.find('e');
  if (exponent == std::string::npos) return text;
  const std::size_t digits = exponent + 2;  // after the exponent's sign, which %g always writes
  if (text.size() - digits < 3) text.insert(digits, 3 - (text.size() - digits), '0');
  return text;
}

}  // namespace bank
