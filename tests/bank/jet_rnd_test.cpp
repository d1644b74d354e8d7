/*
 * Checks JetRnd.next, which returns no value for arguments it refuses, against known Rnd values:
 * negative arguments reseed from the argument alone after rounding to single precision, positive
 * ones advance the sequence, zero repeats the last value, and every value lies in [0, 1).
 */
#include "bank/jet_rnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bank {
namespace {

struct Published {
  double argument;
  double value;
};

// Values published for Jet's and VBA's Rnd, and computed ones that fix the single-precision
// rounding of the seeds this system uses.
TEST(JetRnd, NegativeArgumentsGiveThePublishedValues) {
  // The float casts make each expected value that of the argument rounded to single precision.
  const std::vector<Published> cases = {
      {-1, 0.2240070104598999},
      {-2, 0.7133256793022156},
      {-0.5, 0.7240070104598999},
      {-123.5, 0.7974317669868469},
      {-10, 0.32764434814453125},
      {static_cast<float>(-79.4), 0.82888925075531006},
      {static_cast<float>(-44.48306), 0.54181718826293945},
      {static_cast<float>(-8e9), 0.75376689434051514},
  };
  for (const Published& c : cases) {
    JetRnd rnd;
    EXPECT_NEAR(*rnd.next(c.argument), c.value, 1e-15) << "Rnd(" << c.argument << ")";
  }
}

TEST(JetRnd, SeedMinusIdKeysMatchTheComputedTable) {
  const std::vector<double> seed1 = {0.0379806757, 0.630993843, 0.916819096, 0.166819096, 0.309731722};
  const std::vector<double> seed2 = {0.152356505, 0.590050697, 0.896347523, 0.146347523, 0.799495935};
  for (int id = 1; id <= 5; ++id) {
    EXPECT_NEAR(*JetRnd().next(0.1234567 - id), seed1[id - 1], 1e-9) << id;
    EXPECT_NEAR(*JetRnd().next(0.7654321 - id), seed2[id - 1], 1e-9) << id;
  }
}

TEST(JetRnd, NegativeArgumentDependsOnTheArgumentAlone) {
  JetRnd used;
  for (int i = 0; i < 7; ++i) used.next(1);
  EXPECT_EQ(*used.next(-1), *JetRnd().next(-1));
  // A double that rounds to the same Single gives the same value.
  EXPECT_EQ(*JetRnd().next(-79.4), *JetRnd().next(static_cast<float>(-79.4)));
}

TEST(JetRnd, FreshStateSequenceOfPositiveArguments) {
  const std::vector<double> expected = {0.7055475, 0.533424,   0.5795186, 0.2895625, 0.301948,
                                        0.7747401, 0.01401764, 0.7607236, 0.81449,   0.7090379};
  JetRnd rnd;
  // The expected values carry seven significant digits, hence the 5e-7 tolerance.
  for (double value : expected) EXPECT_NEAR(*rnd.next(1), value, 5e-7);
}

TEST(JetRnd, ZeroRepeatsTheLastValueAndOverflowIsRefused) {
  JetRnd rnd;
  const double first = *rnd.next(5);
  EXPECT_EQ(*rnd.next(0), first);
  EXPECT_EQ(*rnd.next(0), first);
  // -1e39 lies beyond the single-precision range, and NaN is refused as well.
  EXPECT_FALSE(rnd.next(-1e39).has_value());
  EXPECT_FALSE(rnd.next(std::nan("")).has_value());
}

TEST(JetRnd, ValuesStayInTheUnitInterval) {
  // Keys of the form 0.5 - id for ids 1, 8, 15 and so on up to 99996.
  for (int id = 1; id <= 100000; id += 7) {
    const double value = *JetRnd().next(0.5 - id);
    ASSERT_GE(value, 0.0);
    ASSERT_LT(value, 1.0);
  }
}

}  // namespace
}  // namespace bank
