// The pass probability against what simulated candidates then score in their next mock paper
// (candidate_simulator.h): better than the plain rules, and calibrated where it has enough
// predictions. A lighter run than bench/practice's calibration report, with the same bounds.

#include <gtest/gtest.h>

#include <iostream>

#include "candidate_simulator.h"
#include "sample_questions.h"

namespace {

TEST(Calibration, TheEstimatorIsCalibratedAndBeatsThePlainRules) {
  const auto bank = practicesim::copiedBank(practicetest::sampleQuestions("km1", true), 2);
  practicesim::Assumptions assumptions{"km1 sample twice, usual candidate"};
  const auto predictions = practicesim::simulate(assumptions, bank, bank::subjectRules(bank::Subject::Km1), 30, 7);
  std::cout << practicesim::describe(assumptions, predictions);
  ASSERT_GE(predictions.size(), 400u);
  std::vector<double> all;
  std::vector<bool> passed;
  for (const auto& p : predictions) {
    all.push_back(p.estimate);
    passed.push_back(p.passed);
  }
  for (const auto& row : practicesim::calibration(all, passed)) {
    if (row.count < 200) continue;
    EXPECT_NEAR(row.predicted, row.observed, 0.05) << row.from << "-" << row.to << " of " << row.count;
  }
  const auto c = practicesim::compare(predictions);
  EXPECT_LT(practicesim::brierScore(c.estimator, c.passed), practicesim::brierScore(c.lastThree, c.passed));
  EXPECT_LT(practicesim::brierScore(c.estimator, c.passed), practicesim::brierScore(c.logistic, c.passed));
}

}  // namespace
