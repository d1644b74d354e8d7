// The pass probability checked on simulated candidates (tests/practice/candidate_simulator.h),
// under several assumptions, with at least 10,000 predictions each: the calibration table by
// deciles and the Brier scores against the two plain rules, as the notes give them. Fixed seeds:
// the same build prints the same tables. Exits 1 when a decile of 200 predictions or more is
// more than 5 points off, or a plain rule scores better.

#include <cmath>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <string>

#include "candidate_simulator.h"
#include "sample_questions.h"

namespace {

struct Scenario {
  practicesim::Assumptions assumptions;
  bank::Subject subject;
  int candidates;
};

bool report(const Scenario& s, std::uint64_t seed) {
  const auto bank = practicesim::copiedBank(
      practicetest::sampleQuestions(s.subject == bank::Subject::Km1 ? "km1" : "km4", true), 4);
  const auto predictions = practicesim::simulate(s.assumptions, bank, bank::subjectRules(s.subject), s.candidates, seed);
  std::cout << practicesim::describe(s.assumptions, predictions) << "\n";
  std::vector<double> all;
  std::vector<bool> passed;
  for (const auto& p : predictions) {
    all.push_back(p.estimate);
    passed.push_back(p.passed);
  }
  bool good = predictions.size() >= 10000;
  for (const auto& row : practicesim::calibration(all, passed))
    good = good && (row.count < 200 || std::abs(row.predicted - row.observed) <= 0.05);
  const auto c = practicesim::compare(predictions);
  const double estimator = practicesim::brierScore(c.estimator, c.passed);
  return good && estimator < practicesim::brierScore(c.lastThree, c.passed) &&
         estimator < practicesim::brierScore(c.logistic, c.passed);
}

}  // namespace

// Optional arguments: the one scenario to run (0-4), how many candidates, and the seed (2026
// unless given; another seed holds out the candidates that constants were chosen on).
int main(int argc, char** argv) {
  using practicesim::Assumptions;
  Assumptions usual{"usual candidate, km1 (716 questions)"};
  Assumptions fast = usual;
  fast.name = "fast learner, km1";
  fast.learnWrong = 3;
  fast.learnRight = 1.5;
  fast.transfer = 0.001;
  Assumptions forgetful = usual;
  forgetful.name = "forgetful, km1";
  forgetful.forgetDays = 1.5;
  forgetful.spacing = 0.3;
  Assumptions examsOnly = usual;
  examsOnly.name = "mock papers only, km1";
  examsOnly.practises = false;
  examsOnly.days = 60;
  Assumptions km4 = usual;
  km4.name = "usual candidate, km4 (396 questions)";
  const Scenario scenarios[] = {
      {usual, bank::Subject::Km1, 560},     {fast, bank::Subject::Km1, 560}, {forgetful, bank::Subject::Km1, 560},
      {examsOnly, bank::Subject::Km1, 260}, {km4, bank::Subject::Km4, 560},
  };
  const std::uint64_t seed = argc > 3 ? std::stoull(argv[3]) : 2026;
  bool good = true;
  for (std::size_t k = 0; k < std::size(scenarios); ++k) {
    Scenario s = scenarios[k];
    if (argc > 1 && std::stoul(argv[1]) != k) continue;
    if (argc > 2) s.candidates = std::stoi(argv[2]);
    good = report(s, seed) && good;
  }
  return good ? 0 : 1;
}
