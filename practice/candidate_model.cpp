#include "practice/candidate_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <unordered_map>

#include "bank/question_bank.h"
#include "records/fingerprint.h"

namespace practice {
namespace {

constexpr double kSecondsPerDay = 86400;
// The types the model tells apart: the bank's three, and any other value as one more.
constexpr std::int32_t kTypeCount = 4;
// Fixed, so that the same records always give the same band.
constexpr std::uint64_t kDrawSeed = 0x9e3779b97f4a7c15ULL;
// What the fit of how the candidate learns and forgets chooses from: from learning little from a
// shown answer to nearly all of it, and from forgetting in a day to keeping for weeks.
constexpr std::array kLearnChoices{0.2, 0.4, 0.6, 0.8, 0.95};
constexpr std::array kHalfLifeChoices{1.0, 2.5, 7.0, 20.0, 50.0};
constexpr std::size_t kFitQuestions = 3000;
// The recent answers' shift is sought within this many logits either way: from a known chance of
// a half, between 5% and 95%.
constexpr double kLargestShift = 3;

std::int32_t typeIndex(std::int32_t type) { return type >= 0 && type < 3 ? type : 3; }

std::int64_t fingerprintOf(const bank::Question& q) {
  return records::fingerprint(q.title, {q.items[0], q.items[1], q.items[2], q.items[3]}, q.answer);
}

double betaDraw(std::mt19937_64& random, double alpha, double beta) {
  std::gamma_distribution<double> a(std::max(alpha, 1e-6)), b(std::max(beta, 1e-6));
  const double x = a(random), y = b(random);
  return x + y > 0 ? x / (x + y) : 0.5;
}

// Each question's own answers (indexes into the answers given), oldest first.
struct OwnAnswers {
  std::vector<std::size_t> offsets;
  std::vector<std::size_t> flat;
};

OwnAnswers ownAnswers(std::span<const bank::Question> questions, std::span<const records::Answer> answers) {
  std::unordered_map<std::int32_t, std::size_t> byId;
  std::vector<std::int64_t> prints(questions.size());
  for (std::size_t i = 0; i < questions.size(); ++i) {
    byId.emplace(questions[i].id, i);
    prints[i] = fingerprintOf(questions[i]);
  }
  std::vector<std::int64_t> owner(answers.size(), -1);
  std::vector<std::size_t> counts(questions.size() + 1, 0);
  for (std::size_t k = 0; k < answers.size(); ++k) {
    const auto found = byId.find(answers[k].question);
    if (found == byId.end() || prints[found->second] != answers[k].fingerprint) continue;
    owner[k] = static_cast<std::int64_t>(found->second);
    ++counts[found->second + 1];
  }
  OwnAnswers own;
  own.offsets.resize(questions.size() + 1, 0);
  for (std::size_t i = 0; i < questions.size(); ++i) own.offsets[i + 1] = own.offsets[i] + counts[i + 1];
  own.flat.resize(own.offsets.back());
  std::vector<std::size_t> fill(own.offsets.begin(), own.offsets.end() - 1);
  for (std::size_t k = 0; k < answers.size(); ++k)
    if (owner[k] >= 0) own.flat[fill[static_cast<std::size_t>(owner[k])]++] = k;
  return own;
}

}  // namespace

double guessChance(std::int32_t type) {
  return type == bank::Judgement ? 0.5 : type == bank::MultipleChoice ? 1.0 / 15 : 0.25;
}

double unstudiedChance(std::int32_t type, double commonSense) {
  const double guess = guessChance(type);
  return guess + (1 - guess) * commonSense;
}

CandidateModel::CandidateModel(std::span<const bank::Question> questions, const BankTopics& topics,
                               std::span<const records::Answer> answers, std::int64_t now, ModelConstants constants)
    : constants_(constants), knowledge_(questions.size()), lean_(questions.size()), own_(questions.size()) {
  const ModelConstants& c = constants_;
  const OwnAnswers byQuestion = ownAnswers(questions, answers);

  // The groups: the types' first, then each type-and-topic that some question has.
  for (std::int32_t t = 0; t < kTypeCount; ++t) groups_.push_back({t, -1});
  std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> groupIndex;
  groupOffsets_.push_back(0);
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const std::int32_t t = typeIndex(questions[i].type);
    const std::size_t first = groupFlat_.size();
    for (const std::int32_t topic : topics.of(i)) {
      if (topics.topics()[static_cast<std::size_t>(topic)].kind == TopicKind::Type) continue;
      auto [at, added] = groupIndex.try_emplace({t, topic}, static_cast<std::int32_t>(groups_.size()));
      if (added) groups_.push_back({t, topic});
      groupFlat_.push_back(at->second);
    }
    if (groupFlat_.size() == first) groupFlat_.push_back(t);
    groupOffsets_.push_back(groupFlat_.size());
  }

  // Answers of unknown time are taken as unknownAgeDays before the first of known time.
  std::int64_t firstDated = now;
  for (const records::Answer& answer : answers)
    if (answer.at) {
      firstDated = std::min(firstDated, *answer.at);
      break;
    }
  const double unknownAt = static_cast<double>(firstDated) - c.unknownAgeDays * kSecondsPerDay;

  // First answers, into the question's type and each of its groups, each weighing less the
  // older it is: they tell how the candidate does now on a question met for the first time.
  for (std::size_t i = 0; i < questions.size(); ++i) {
    if (byQuestion.offsets[i] == byQuestion.offsets[i + 1]) continue;
    const records::Answer& first = answers[byQuestion.flat[byQuestion.offsets[i]]];
    const double at = first.at ? static_cast<double>(*first.at) : unknownAt;
    const double weight =
        std::exp2(-std::max(0.0, static_cast<double>(now) - at) / kSecondsPerDay / c.firstAnswerHalfLifeDays);
    GroupRate& type = groups_[static_cast<std::size_t>(typeIndex(questions[i].type))];
    (first.right ? type.firstRight : type.firstWrong) += weight;
    for (const std::int32_t g : groupsOf(i)) {
      GroupRate& group = groups_[static_cast<std::size_t>(g)];
      if (group.topic >= 0) (first.right ? group.firstRight : group.firstWrong) += weight;
    }
  }
  for (GroupRate& g : groups_) {
    if (g.topic >= 0) continue;
    const double prior = unstudiedChance(g.type == 3 ? bank::SingleChoice : g.type, c.commonSense);
    g.alpha = c.unstudiedPriorWeight * prior + g.firstRight;
    g.beta = c.unstudiedPriorWeight * (1 - prior) + g.firstWrong;
  }
  for (GroupRate& g : groups_) {
    if (g.topic < 0) continue;
    const double typeMean = groups_[static_cast<std::size_t>(g.type)].mean();
    g.alpha = c.topicPriorWeight * typeMean + g.firstRight;
    g.beta = c.topicPriorWeight * (1 - typeMean) + g.firstWrong;
  }

  std::vector<double> groupMeans(questions.size());
  for (std::size_t i = 0; i < questions.size(); ++i) {
    for (const std::int32_t g : groupsOf(i)) groupMeans[i] += groups_[static_cast<std::size_t>(g)].mean();
    groupMeans[i] /= static_cast<double>(groupsOf(i).size());
  }
  const auto ownOf = [&](std::size_t i) {
    return std::span<const std::size_t>(byQuestion.flat)
        .subspan(byQuestion.offsets[i], byQuestion.offsets[i + 1] - byQuestion.offsets[i]);
  };
  fitMemory(questions, answers, groupMeans, ownOf, now, unknownAt);

  // The chance moves with the group's rate only through where the question's knowing starts;
  // its slope is taken from a small step.
  constexpr double kStep = 0.01;
  const double recentFrom = static_cast<double>(now) - c.recentDays * kSecondsPerDay;
  std::vector<Foretold> recent;
  std::vector<double> known(questions.size()), stepped(questions.size());
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const double guess = guessChance(questions[i].type);
    known[i] = knownNow(answers, ownOf(i), startingKnown(groupMeans[i], guess), guess, now, unknownAt, memory_,
                        nullptr, {&recent, recentFrom});
    stepped[i] = knownNow(answers, ownOf(i), startingKnown(groupMeans[i] + kStep, guess), guess, now, unknownAt,
                          memory_);
  }
  shift_ = recentShift(recent);

  for (std::size_t i = 0; i < questions.size(); ++i) {
    QuestionKnowledge& k = knowledge_[i];
    const double groupMean = groupMeans[i];
    const double guess = guessChance(questions[i].type);
    for (const std::size_t a : ownOf(i)) {
      const records::Answer& answer = answers[a];
      k.rightInARow = answer.right ? k.rightInARow + 1 : 0;
      ++k.answers;
      k.right += answer.right;
      if (answer.at) k.lastAt = answer.at;
    }
    k.known = shifted(known[i], shift_);
    k.chance = chanceOf(k.known, guess);
    lean_[i] = (chanceOf(shifted(stepped[i], shift_), guess) - k.chance) / kStep;
    own_[i] = k.chance - lean_[i] * groupMean;
    answerCount_ += k.answers;
    if (k.answers == 0) {
      k.seen = Seen::Never;
      ++neverSeen_;
    } else if (k.chance >= kKnownChance) {
      k.seen = Seen::Known;
    } else {
      k.seen = k.rightInARow > 0 ? Seen::Fading : Seen::Weak;
    }
  }
}

double CandidateModel::recentShift(std::span<const Foretold> recent) const {
  // The shift at which the recent answers' foretold chances add up to the right ones, less a
  // pull toward no shift worth constants().shiftPriorWeight answers; the balance falls as the
  // shift grows, so halving the interval finds it.
  if (recent.empty()) return 0;
  const auto balance = [&](double shift) {
    double sum = -shift * constants_.shiftPriorWeight;
    for (const Foretold& f : recent) sum += (f.right ? 1 : 0) - chanceOf(shifted(f.known, shift), f.guess);
    return sum;
  };
  double low = -kLargestShift, high = kLargestShift;
  for (int step = 0; step < 30; ++step) {
    const double middle = (low + high) / 2;
    (balance(middle) > 0 ? low : high) = middle;
  }
  return (low + high) / 2;
}

template <typename OwnOf>
void CandidateModel::fitMemory(std::span<const bank::Question> questions, std::span<const records::Answer> answers,
                               const std::vector<double>& groupMeans, OwnOf ownOf, std::int64_t now, double unknownAt) {
  const ModelConstants& c = constants_;
  memory_ = {c.learn, c.firstHalfLifeDays};
  std::vector<std::size_t> repeated;
  std::size_t repeats = 0;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const std::size_t count = ownOf(i).size();
    if (count < 2) continue;
    repeated.push_back(i);
    repeats += count - 1;
  }
  if (repeats < static_cast<std::size_t>(c.fewestRepeatsToFit)) return;
  // Every question would cost the fit as much as the model; an even sample of them tells as much.
  const std::size_t stride = std::max<std::size_t>(1, repeated.size() / kFitQuestions);
  double best = -std::numeric_limits<double>::infinity();
  for (const double learn : kLearnChoices)
    for (const double halfLife : kHalfLifeChoices) {
      const Memory memory{learn, halfLife};
      double logLikelihood = 0;
      for (std::size_t r = 0; r < repeated.size(); r += stride) {
        const std::size_t i = repeated[r];
        const double guess = guessChance(questions[i].type);
        knownNow(answers, ownOf(i), startingKnown(groupMeans[i], guess), guess, now, unknownAt, memory, &logLikelihood);
      }
      if (logLikelihood > best) {
        best = logLikelihood;
        memory_ = memory;
      }
    }
}

double shifted(double known, double shift) {
  if (shift == 0) return known;
  const double k = std::clamp(known, 1e-6, 1 - 1e-6);
  return 1 / (1 + (1 - k) / k * std::exp(-shift));
}

double CandidateModel::startingKnown(double firstAnswerRate, double guess) const {
  return std::clamp((firstAnswerRate - guess) / (1 - constants_.slip - guess), 0.0, 1.0);
}

double CandidateModel::chanceOf(double known, double guess) const {
  return known * (1 - constants_.slip) + (1 - known) * guess;
}

double CandidateModel::knownNow(std::span<const records::Answer> answers, std::span<const std::size_t> own, double start,
                                double guess, std::int64_t now, double unknownAt, const Memory& memory,
                                double* logLikelihood, Recent recent) const {
  const ModelConstants& c = constants_;
  double known = start;
  double halfLife = memory.firstHalfLifeDays;
  bool first = true;
  std::optional<double> last;
  const auto fade = [&](double until) {
    if (last) known = start + (known - start) * std::exp2(-std::max(0.0, until - *last) / kSecondsPerDay / halfLife);
  };
  for (const std::size_t a : own) {
    const records::Answer& answer = answers[a];
    const double at = answer.at ? static_cast<double>(*answer.at) : unknownAt;
    fade(at);
    if (recent.into && at >= recent.from) recent.into->push_back({known, guess, answer.right});
    if (logLikelihood && last) {
      const double chance = chanceOf(known, guess);
      *logLikelihood += std::log(answer.right ? chance : 1 - chance);
    }
    const double ifKnown = answer.right ? 1 - c.slip : c.slip;
    const double ifNot = answer.right ? guess : 1 - guess;
    known = known * ifKnown / (known * ifKnown + (1 - known) * ifNot);
    known += (1 - known) * memory.learn;
    // A first right answer keeps the first half-life; each right one after it lengthens the
    // half-life, each wrong one shortens it again.
    if (!first) halfLife = answer.right ? halfLife * c.halfLifeGrowth : halfLife / c.halfLifeGrowth;
    halfLife = std::clamp(halfLife, memory.firstHalfLifeDays, c.longestHalfLifeDays);
    first = false;
    last = at;
  }
  fade(static_cast<double>(now));
  return known;
}

std::span<const std::int32_t> CandidateModel::groupsOf(std::size_t question) const {
  return std::span<const std::int32_t>(groupFlat_)
      .subspan(groupOffsets_[question], groupOffsets_[question + 1] - groupOffsets_[question]);
}

std::vector<double> CandidateModel::drawGroupMeans() const {
  std::mt19937_64 random(kDrawSeed);
  const std::size_t count = groups_.size();
  std::vector<double> means(static_cast<std::size_t>(constants_.draws) * count);
  for (std::size_t d = 0; d < static_cast<std::size_t>(constants_.draws); ++d) {
    double* row = &means[d * count];
    for (std::size_t g = 0; g < count; ++g) {
      const GroupRate& rate = groups_[g];
      if (rate.topic < 0) {
        row[g] = betaDraw(random, rate.alpha, rate.beta);
      } else {
        const double typeDrawn = row[static_cast<std::size_t>(rate.type)];
        row[g] = betaDraw(random, constants_.topicPriorWeight * typeDrawn + rate.firstRight,
                          constants_.topicPriorWeight * (1 - typeDrawn) + rate.firstWrong);
      }
    }
  }
  return means;
}

}  // namespace practice
