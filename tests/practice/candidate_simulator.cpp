/*
 * Simulates candidates who practise and sit mock papers, and scores the estimator's pass
 * probability against what they then score. simulate draws one difficulty and fingerprint per
 * question, shared by every candidate, then steps each Candidate through days: an evening of
 * practice through practiseDay, then on mock days a CandidateModel built from all its answers so
 * far, PassModel's estimate, a drawn paper answered and learnt from at half weight. Candidate
 * keeps its answers and a per-question Memory that chance and learn both read, so the order of
 * answering and learning matters. One seeded engine feeds every draw, so the same seed gives the
 * same predictions. calibration, brierScore, fitLogistic, compare and describe turn the
 * predictions into deciles, scores and the plain-rule baselines.
 */
#include "candidate_simulator.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <numeric>
#include <random>
#include <sstream>

#include "exam/texts.h"
#include "practice/candidate_model.h"
#include "practice/pass_estimate.h"
#include "practice/smart_run.h"
#include "records/fingerprint.h"
#include "records/record_types.h"

namespace practicesim {
namespace {

// Simulated time is a day count in doubles; a timestamp is kStart + day * kDay, truncated to whole
// seconds.
constexpr std::int64_t kStart = 1'780'000'000;
constexpr double kDay = 86400;

double logistic(double x) { return 1 / (1 + std::exp(-x)); }

// The chance of getting the question right by guessing alone, by type: 0.5 for a judgement, 1/15
// for multiple choice and 0.25 for anything else.
double guessOf(std::int32_t type) { return type == bank::Judgement ? 0.5 : type == bank::MultipleChoice ? 1.0 / 15 : 0.25; }

// boost is the memory boost as it stood at lastDay and decays from there; meetings counts every
// answer to the question; lastRight decides whether the question is in the error book.
struct Memory {
  double boost = 0;
  double lastDay = 0;
  int meetings = 0;
  bool lastRight = false;
};

class Candidate {
 public:
  // Keeps references and spans to the assumptions, topics, difficulties, fingerprints and the
  // engine, so all of these must outlive the candidate; sharing simulate's engine interleaves its
  // draws with simulate's own.
  Candidate(const Assumptions& a, std::span<const bank::Question> bank, const practice::BankTopics& topics,
            std::span<const double> difficulty, std::span<const std::int64_t> prints, std::mt19937_64& random)
      : a_(a), bank_(bank), topics_(topics), difficulty_(difficulty), prints_(prints), random_(random),
        memory_(bank.size()) {
    std::normal_distribution<double> ability(a.ability, a.abilitySpread), topic(0, a.topicSpread);
    ability_ = ability(random_);
    // One strength is drawn for every topic, though chance only ever reads the rule topics.
    for (std::size_t t = 0; t < topics.topics().size(); ++t) topicStrength_.push_back(topic(random_));
  }

  double chance(std::size_t i, double day) const {
    const Memory& m = memory_[i];
    // The boost decays with the days since the last meeting: a first wrong answer gives 1.8 with
    // tau 5 days, so five days later it is 1.8·e⁻¹ ≈ 0.66.
    const double boost = m.meetings ? m.boost * std::exp(-(day - m.lastDay) / tau(m)) : 0;
    double topical = 0;
    int counted = 0;
    // Averages the strengths over the question's rule topics only; a question with none gets 0.
    for (const std::int32_t t : topics_.of(i)) {
      if (topics_.topics()[static_cast<std::size_t>(t)].kind != practice::TopicKind::Rule) continue;
      topical += topicStrength_[static_cast<std::size_t>(t)];
      ++counted;
    }
    if (counted) topical /= counted;
    const double g = guessOf(bank_[i].type);
    // For example, with g 0.25 and a logistic of 0.5 the result is 0.97 · (0.25 + 0.75 · 0.5) ≈
    // 0.61.
    return (1 - a_.slip) * (g + (1 - g) * logistic(ability_ + topical - difficulty_[i] + boost));
  }

  bool answer(std::size_t i, double day, records::AnswerPlace place, double learning = 1) {
    // The outcome is drawn from the chance before learning, so an answer never benefits from
    // itself.
    const bool right = std::bernoulli_distribution(chance(i, day))(random_);
    answers_.push_back({bank_[i].id, prints_[i], kStart + static_cast<std::int64_t>(day * kDay), right, place});
    learn(i, day, right, learning);
    return right;
  }

  void learn(std::size_t i, double day, bool right, double learning) {
    Memory& m = memory_[i];
    // Decays the old boost to today before adding the new one, so a weight of 0.5 (as in mocks)
    // adds half of learnRight or learnWrong.
    const double kept = m.meetings ? m.boost * std::exp(-(day - m.lastDay) / tau(m)) : 0;
    m.boost = kept + learning * (right ? a_.learnRight : a_.learnWrong);
    m.lastDay = day;
    ++m.meetings;
    m.lastRight = right;
    ability_ += a_.transfer * learning;
  }

  // Appends an answer without learning from it, for exam answers whose learning was already
  // applied.
  void keep(const records::Answer& answer) { answers_.push_back(answer); }
  const std::vector<records::Answer>& answers() const { return answers_; }
  const std::vector<Memory>& memory() const { return memory_; }

 private:
  // The time constant grows with meetings: after one meeting it is 5 days, after three 5 · (1 +
  // 0.8 · 2) = 13. learn calls it before the count goes up, so it reflects the meetings up to the
  // previous answer.
  double tau(const Memory& m) const { return a_.forgetDays * (1 + a_.spacing * (m.meetings - 1)); }

  const Assumptions& a_;
  std::span<const bank::Question> bank_;
  const practice::BankTopics& topics_;
  std::span<const double> difficulty_;
  std::span<const std::int64_t> prints_;
  std::mt19937_64& random_;
  std::vector<Memory> memory_;
  std::vector<double> topicStrength_;
  double ability_ = 0;
  std::vector<records::Answer> answers_;
};

// A paper by the subject's blocks: each block's size drawn at random from the bank's questions of its type.
std::vector<std::size_t> drawPaper(std::span<const bank::Question> bank, const bank::SubjectRules& rules,
                                   std::mt19937_64& random) {
  std::vector<std::size_t> paper;
  for (const bank::PaperBlock& block : rules.blocks) {
    std::vector<std::size_t> of;
    // For each block, the indices of the bank's questions of the block's type are shuffled and cut
    // to the block's size; if the bank has fewer, the block comes out short and the paper smaller.
    for (std::size_t i = 0; i < bank.size(); ++i)
      if (bank[i].type == block.type) of.push_back(i);
    std::shuffle(of.begin(), of.end(), random);
    of.resize(std::min<std::size_t>(of.size(), static_cast<std::size_t>(block.size)));
    paper.insert(paper.end(), of.begin(), of.end());
  }
  return paper;
}

// A day's practice in the mode the candidate picks that day; the clock moves 20 seconds an answer.
void practiseDay(Candidate& c, const Assumptions& a, std::span<const bank::Question> bank,
                 const practice::BankTopics& topics, double& clock, std::size_t& place, std::mt19937_64& random) {
  const auto count = static_cast<std::size_t>(a.answersPerDay);
  std::size_t done = 0;
  // Each answer is stamped at the clock, then the clock moves 20 seconds as a fraction of a day;
  // done is shared with the loops below.
  const auto ask = [&](std::size_t i) {
    c.answer(i, clock, records::AnswerPlace::Practice);
    clock += 20 / kDay;
    ++done;
  };
  // Mode shares: 40% in order, 25% smart, 20% error book, and the remaining 15% is random practice
  // only.
  const double mode = std::uniform_real_distribution<double>(0, 1)(random);
  if (mode < 0.4) {  // 顺序练习 from where it was left
    // place is held by simulate across days and wraps with the modulo, so in-order practice
    // resumes where it stopped.
    for (; done < count; place = (place + 1) % bank.size()) ask(place);
  } else if (mode < 0.65) {  // 智能练习, a run at a time, each chosen on what came before
    while (done < count) {
      // The model is rebuilt for every run so each run sees the answers of the one before it; a
      // whole run is always asked, so a day can end up to one run past count.
      const practice::CandidateModel model(bank, topics, c.answers(), kStart + static_cast<std::int64_t>(clock * kDay));
      for (const std::size_t i : practice::smartRun(model, practice::kRunSize)) ask(i);
    }
  } else if (mode < 0.85) {  // 错题本: the questions last got wrong
    // The book is taken once at the start of the day, so questions got wrong during today's book
    // practice are not added to it.
    std::vector<std::size_t> book;
    for (std::size_t i = 0; i < bank.size(); ++i)
      if (c.memory()[i].meetings && !c.memory()[i].lastRight) book.push_back(i);
    for (std::size_t k = 0; k < book.size() && done < count; ++k) ask(book[k]);
  }
  // Random picks may repeat; bank.size() - 1 needs a non-empty bank.
  std::uniform_int_distribution<std::size_t> any(0, bank.size() - 1);
  while (done < count) ask(any(random));  // 随机练习 fills the rest
}

}  // namespace

std::vector<bank::Question> copiedBank(std::span<const bank::Question> sample, int copies) {
  std::vector<bank::Question> bank;
  // Ids run from 1 through sample size × copies, in order; copy 0 keeps its titles and later
  // copies get a numbered mark, so their fingerprints differ from the originals'.
  for (int copy = 0; copy < copies; ++copy)
    for (const bank::Question& q : sample) {
      bank::Question c = q;
      c.id = static_cast<std::int32_t>(bank.size() + 1);
      if (copy) c.title += "（" + std::to_string(copy) + "）";
      bank.push_back(std::move(c));
    }
  return bank;
}

std::vector<Prediction> simulate(const Assumptions& a, std::span<const bank::Question> bank,
                                 const bank::SubjectRules& rules, int candidates, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  const practice::BankTopics topics(bank);
  std::vector<double> difficulty;
  std::vector<std::int64_t> prints;
  std::normal_distribution<double> hard(0, 1);
  // Standard normal difficulties, drawn once from the seed, so every candidate faces the same
  // bank.
  for (const bank::Question& q : bank) {
    difficulty.push_back(hard(random));
    prints.push_back(records::fingerprint(q.title, {q.items[0], q.items[1], q.items[2], q.items[3]}, q.answer));
  }
  std::vector<Prediction> predictions;
  std::uniform_real_distribution<double> share(0, 1);
  for (int n = 0; n < candidates; ++n) {
    Candidate c(a, bank, topics, difficulty, prints, random);
    std::vector<std::int32_t> scores;
    // scores holds every mock the candidate has sat, and place is its in-order position; both
    // start afresh for each candidate.
    std::size_t place = 0;
    for (int day = 0; day < a.days; ++day) {
      // Practice at 19:00 and the mock at 21:00 of the same day, so a day's practice always comes
      // before its mock.
      double clock = day + 19.0 / 24;
      if (a.practises && share(random) < a.studyShare) practiseDay(c, a, bank, topics, clock, place, random);
      // Without practice, a mock is sat on about 80% of days whatever mockShare says.
      if (share(random) >= (a.practises ? a.mockShare : 0.8)) continue;
      clock = day + 21.0 / 24;
      const std::int64_t now = kStart + static_cast<std::int64_t>(clock * kDay);
      const practice::CandidateModel model(bank, topics, c.answers(), now);
      // The estimate uses only answers given before this paper.
      const auto estimate = practice::PassModel(model, bank, rules).estimate();
      Prediction p{estimate.probability, estimate.low, estimate.high, {}, 0, false};
      const std::size_t shown = std::min<std::size_t>(3, scores.size());
      // Takes up to the last three scores, oldest first.
      p.lastScores.assign(scores.end() - static_cast<std::ptrdiff_t>(shown), scores.end());
      std::int32_t right = 0;
      const auto paper = drawPaper(bank, rules, random);
      // The paper is answered first and reviewed after: what is learnt from it counts from then.
      std::vector<bool> results;
      // Every result is drawn before any learning, so the ability gained from one answer cannot
      // help later questions on the same paper.
      for (const std::size_t i : paper) results.push_back(std::bernoulli_distribution(c.chance(i, clock))(random));
      for (std::size_t k = 0; k < paper.size(); ++k) {
        right += results[k];
        c.learn(paper[k], clock, results[k], 0.5);
      }
      for (std::size_t k = 0; k < paper.size(); ++k)
        c.keep({bank[paper[k]].id, prints[paper[k]], now, static_cast<bool>(results[k]), records::AnswerPlace::Exam});
      p.score = right * rules.pointsPerRightAnswer;
      p.passed = p.score >= exam::kPassMark;
      scores.push_back(p.score);
      // Predictions with too little evidence are dropped, but their score still enters scores and
      // so later lastScores.
      if (estimate.verdict != practice::Verdict::TooLittle) predictions.push_back(std::move(p));
    }
  }
  return predictions;
}

std::vector<CalibrationRow> calibration(std::span<const double> predicted, const std::vector<bool>& passed) {
  std::vector<CalibrationRow> rows(10);
  for (std::size_t d = 0; d < rows.size(); ++d) rows[d] = {d / 10.0, (d + 1) / 10.0, 0, 0, 0};
  for (std::size_t k = 0; k < predicted.size(); ++k) {
    // Decile by truncation, capped at 9 so a probability of exactly 1.0 falls in the top row; 0.37
    // goes to row 3.
    const auto d = std::min<std::size_t>(9, static_cast<std::size_t>(predicted[k] * 10));
    ++rows[d].count;
    rows[d].predicted += predicted[k];
    // predicted and passed must be the same length.
    rows[d].observed += passed[k];
  }
  for (CalibrationRow& row : rows)
    if (row.count) {
      row.predicted /= row.count;
      row.observed /= row.count;
    }
  return rows;
}

double brierScore(std::span<const double> predicted, const std::vector<bool>& passed) {
  double sum = 0;
  for (std::size_t k = 0; k < predicted.size(); ++k) sum += std::pow(predicted[k] - (passed[k] ? 1 : 0), 2);
  // An empty input gives 0, not a division by zero.
  return predicted.empty() ? 0 : sum / static_cast<double>(predicted.size());
}

double Logistic::operator()(double x) const { return logistic(a + b * x); }

Logistic fitLogistic(std::span<const double> x, const std::vector<bool>& passed) {
  // Newton's method on the log-likelihood, with x centred and scaled for a stable start.
  const double mean = std::accumulate(x.begin(), x.end(), 0.0) / std::max<std::size_t>(1, x.size());
  // Fits on z = (x - mean) / 10 and maps back at the end: a + b·z equals (a - b·mean/10) +
  // (b/10)·x.
  double a = 0, b = 0;
  for (int iteration = 0; iteration < 50; ++iteration) {
    double ga = 0, gb = 0, haa = 0, hab = 0, hbb = 0;
    for (std::size_t k = 0; k < x.size(); ++k) {
      const double z = (x[k] - mean) / 10;
      const double p = logistic(a + b * z);
      // w is the weight p(1-p) with a tiny floor to keep the curvature positive.
      const double r = (passed[k] ? 1 : 0) - p, w = p * (1 - p) + 1e-12;
      ga += r;
      gb += r * z;
      haa += w;
      hab += w * z;
      hbb += w * z * z;
    }
    const double det = haa * hbb - hab * hab;
    // Stops on a singular system, such as when every z is equal.
    if (std::abs(det) < 1e-12) break;
    // Newton's step solves the 2×2 system of curvature and gradient by Cramer's rule; the loop
    // stops after 50 steps or once the step is tiny.
    const double da = (hbb * ga - hab * gb) / det, db = (haa * gb - hab * ga) / det;
    a += da;
    b += db;
    if (std::abs(da) + std::abs(db) < 1e-10) break;
  }
  return {a - b * mean / 10, b / 10};
}

Comparison compare(std::span<const Prediction> predictions) {
  Comparison c;
  std::vector<double> means;
  for (const Prediction& p : predictions) {
    // Only predictions with three earlier mocks are compared, so the division by 3 below holds.
    if (p.lastScores.size() < 3) continue;
    c.estimator.push_back(p.estimate);
    // The plain rule forecasts 1 if all three previous scores reached the pass mark, else 0.
    c.lastThree.push_back(std::ranges::all_of(p.lastScores, [](std::int32_t s) { return s >= exam::kPassMark; }) ? 1 : 0);
    means.push_back(std::accumulate(p.lastScores.begin(), p.lastScores.end(), 0.0) / 3);
    c.passed.push_back(p.passed);
  }
  // The logistic baseline is fitted to the same outcomes it is then scored on.
  c.fit = fitLogistic(means, c.passed);
  for (const double m : means) c.logistic.push_back(c.fit(m));
  return c;
}

std::string describe(const Assumptions& a, std::span<const Prediction> predictions) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(3);
  std::vector<double> all;
  std::vector<bool> passed;
  for (const Prediction& p : predictions) {
    all.push_back(p.estimate);
    passed.push_back(p.passed);
  }
  const auto passes = std::ranges::count(passed, true);
  out << "## " << a.name << ": " << predictions.size() << " predictions, " << passes << " passed\n";
  out << "estimator, all predictions: Brier " << brierScore(all, passed) << "\n";
  out << "decile      n   predicted observed\n";
  for (const CalibrationRow& row : calibration(all, passed))
    out << std::setprecision(1) << row.from << "-" << row.to << std::setw(7) << row.count << std::setprecision(3)
        << std::setw(10) << row.predicted << std::setw(9) << row.observed << "\n";
  const Comparison c = compare(predictions);
  out << "with three mocks before (" << c.passed.size() << "): Brier estimator " << brierScore(c.estimator, c.passed)
      << ", last three >= 90 " << brierScore(c.lastThree, c.passed) << ", logistic of the mean of three "
      << brierScore(c.logistic, c.passed) << " (a " << c.fit.a << ", b " << c.fit.b << ")\n";
  return out.str();
}

}  // namespace practicesim
