#pragma once
// The three random numbers that decide the order of a paper's blocks.

#include <string>
#include <vector>

namespace bank {

// Where buildPaper takes its seeds from; tests and the bank keepers' tool fix them.
class SeedSource {
 public:
  virtual ~SeedSource() = default;
  // A seed in (0, 1] with at most seven decimal places.
  virtual double paperSeed() = 0;
};

// Gives the listed seeds in turn and starts again after the last.
class FixedSeedSource final : public SeedSource {
 public:
  explicit FixedSeedSource(std::vector<double> seeds);
  double paperSeed() override;

 private:
  std::vector<double> seeds_;
  std::size_t next_ = 0;
};

// Gives the listed seeds once, in turn, and then those of `then`: the paper asked for first, and
// fresh ones after it.
class GivenSeedsFirst final : public SeedSource {
 public:
  GivenSeedsFirst(std::vector<double> given, SeedSource& then);
  double paperSeed() override;

 private:
  std::vector<double> given_;
  std::size_t next_ = 0;
  SeedSource& then_;
};

// The seed as it enters the paper's Jet SQL text: "%.13g" with an exponent of at least three digits,
// as the Jet expression service writes numbers (9.99e-005, 1e-007).
std::string seedText(double seed);

}  // namespace bank
