#include "practice/candidate_model.h"

#include <algorithm>
#include <cmath>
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

double unstudiedChance(std::int32_t type, double commonSense) {
  const double guess = type == bank::Judgement ? 0.5 : type == bank::MultipleChoice ? 1.0 / 15 : 0.25;
  return guess + (1 - guess) * commonSense;
}

CandidateModel::CandidateModel(std::span<const bank::Question> questions, const BankTopics& topics,
                               std::span<const records::Answer> answers, std::int64_t now, ModelConstants constants)
    : constants_(constants), knowledge_(questions.size()), lean_(questions.size()), own_(questions.size()) {
  const ModelConstants& c = constants_;
  const OwnAnswers own = ownAnswers(questions, answers);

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

  // First answers, into the question's type and each of its groups.
  for (std::size_t i = 0; i < questions.size(); ++i) {
    if (own.offsets[i] == own.offsets[i + 1]) continue;
    const bool right = answers[own.flat[own.offsets[i]]].right;
    GroupRate& type = groups_[static_cast<std::size_t>(typeIndex(questions[i].type))];
    (right ? type.firstRight : type.firstWrong) += 1;
    for (const std::int32_t g : groupsOf(i))
      if (groups_[static_cast<std::size_t>(g)].topic >= 0) (right ? groups_[static_cast<std::size_t>(g)].firstRight : groups_[static_cast<std::size_t>(g)].firstWrong) += 1;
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

  for (std::size_t i = 0; i < questions.size(); ++i) {
    QuestionKnowledge& k = knowledge_[i];
    double groupMean = 0;
    for (const std::int32_t g : groupsOf(i)) groupMean += groups_[static_cast<std::size_t>(g)].mean();
    groupMean /= static_cast<double>(groupsOf(i).size());

    // Oldest first: the streak each right answer ends.
    std::vector<std::int32_t> streaks;
    for (std::size_t a = own.offsets[i]; a < own.offsets[i + 1]; ++a) {
      const records::Answer& answer = answers[own.flat[a]];
      k.rightInARow = answer.right ? k.rightInARow + 1 : 0;
      streaks.push_back(k.rightInARow);
      ++k.answers;
      k.right += answer.right;
      if (answer.at) k.lastAt = answer.at;
    }
    // Newest first: each older answer counts recency times the one after it.
    double right = 0, wrong = 0, weight = 1;
    for (std::size_t n = streaks.size(); n-- > 0;) {
      const records::Answer& answer = answers[own.flat[own.offsets[i] + n]];
      if (answer.right) {
        const double ageDays = answer.at ? std::max<double>(0, static_cast<double>(now - *answer.at) / kSecondsPerDay)
                                         : c.unknownAgeDays;
        const double halfLife = std::min(c.longestHalfLifeDays,
                                         c.firstHalfLifeDays * std::pow(c.halfLifeGrowth, streaks[n] - 1));
        right += weight * std::exp2(-ageDays / halfLife);
      } else {
        wrong += weight;
      }
      weight *= c.recency;
    }
    const double total = c.questionPriorWeight + right + wrong;
    own_[i] = right / total;
    lean_[i] = c.questionPriorWeight / total;
    k.ownWeight = right + wrong;
    k.chance = own_[i] + lean_[i] * groupMean;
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
