#pragma once
// Simulated candidates, to check the pass probability against what happens: each practises in
// the program's modes and sits mock papers over simulated weeks, and before each mock the
// estimator's probability and the plain rules' evidence are noted beside its outcome.
//
// The truth here is deliberately not the estimator's model. Each question has a difficulty of
// its own (the same for every candidate) and each candidate an ability and a strength on each
// topic; the chance of a right answer is a guess plus the rest by a logistic curve of ability,
// topic strength, difficulty and a memory boost; every answer (shown the right one after it)
// adds to the question's boost, more for a wrong one; the boost decays exponentially with days,
// slower the more often the question was met (not the more often it was right); general ability
// grows a little with every answer; and a careless slip spoils a known answer now and then.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bank/paper.h"
#include "bank/subject_rules.h"
#include "practice/topics.h"

namespace practicesim {

struct Assumptions {
  std::string name;
  double ability = -0.3;        // the candidates' mean ability on the logit scale, and its spread
  double abilitySpread = 0.6;
  double topicSpread = 0.5;     // a candidate's strength on a topic
  double learnWrong = 1.8;      // boost from a wrong answer and its correction
  double learnRight = 0.8;      // boost from a right answer
  double forgetDays = 5;        // how fast a boost decays at first, in days
  double spacing = 0.8;         // each meeting lengthens that by this share of it
  double transfer = 0.0005;     // ability gained per answer (a logit in 2,000 answers)
  double slip = 0.03;           // a known answer spoilt by carelessness
  double studyShare = 0.7;      // days with practice
  int answersPerDay = 80;
  double mockShare = 0.35;      // days with a mock paper
  bool practises = true;        // false: only mock papers, with their review
  int days = 60;
};

struct Prediction {
  double estimate = 0;                  // the estimator's pass probability
  double low = 0, high = 0;             // its band
  std::vector<std::int32_t> lastScores; // the mocks before, oldest first, at most three
  std::int32_t score = 0;               // the mock that followed
  bool passed = false;
};

// A bank made from the sample's questions repeated copies times, each copy's titles marked so
// that its questions are others (with difficulties of their own).
std::vector<bank::Question> copiedBank(std::span<const bank::Question> sample, int copies);

std::vector<Prediction> simulate(const Assumptions& assumptions, std::span<const bank::Question> bank,
                                 const bank::SubjectRules& rules, int candidates, std::uint64_t seed);

struct CalibrationRow {
  double from = 0, to = 0;  // the decile of predicted probability
  int count = 0;
  double predicted = 0;  // mean predicted
  double observed = 0;   // share passed
};

std::vector<CalibrationRow> calibration(std::span<const double> predicted, const std::vector<bool>& passed);
double brierScore(std::span<const double> predicted, const std::vector<bool>& passed);

// The best logistic curve a + b x through the outcomes, by maximum likelihood.
struct Logistic {
  double a = 0, b = 0;
  double operator()(double x) const;
};
Logistic fitLogistic(std::span<const double> x, const std::vector<bool>& passed);

// The three forecasts on the predictions that have three mocks before them: the estimator's,
// "the last three at 90 or above", and the mean of the last three through the best logistic fit.
struct Comparison {
  std::vector<double> estimator, lastThree, logistic;
  std::vector<bool> passed;
  Logistic fit;
};
Comparison compare(std::span<const Prediction> predictions);

// The table and the scores as text, for the notes.
std::string describe(const Assumptions& assumptions, std::span<const Prediction> predictions);

}  // namespace practicesim
