#pragma once
// What the candidate knows, question by question: the chance that they would answer each
// question of the bank right if it were asked now, and how sure we are of it.
//
// In plain words, for each question:
//  - Its own answers are the best evidence. The newest counts most: each newer answer to the
//    same question makes an older one count kRecency times as much.
//  - A wrong answer counts in full: nothing is learnt without practice.
//  - A right answer fades: it counts in full when given, half after a half-life, a quarter after
//    two. The half-life starts at kFirstHalfLifeDays and doubles with each right answer in a row
//    before it (an answer known three times running is kept longer), up to kLongestHalfLifeDays.
//    An answer whose time the store never kept (practice before answers were kept one by one)
//    counts as kUnknownAgeDays old.
//  - The question's own answers are weighed against what the candidate does on questions like
//    it, which counts as kQuestionPriorWeight answers of its own. A question never answered rests
//    on that alone, and the model says it is not known (Seen::Never).
//  - "Questions like it" are those of the same type and topic (practice/topics.h). What tells
//    us how the candidate does on a question not yet practised is how they did the first time
//    they met each question of that type and topic: first answers, before any practice of it.
//    Each type-and-topic rate leans toward the type's rate with the weight of
//    kTopicPriorWeight first answers; a question of several topics takes the mean of theirs.
//  - The type's rate starts from an honest prior for someone who has not studied: a guess
//    (1 in 2 for a judgement, 1 in 4 for a single choice, 1 in 15 for a multiple choice) plus
//    kCommonSense of the rest known from common sense, worth kUnstudiedPriorWeight first answers.
//
// How sure: the type and topic rates are known only as far as the first answers go; they are
// drawn kDraws times from their posterior (Beta) distributions, and the figures built on them
// (practice/pass_estimate.h) are given with the band those draws span. The draws come from a
// fixed seed, so the same records give the same figures.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "bank/paper.h"
#include "practice/topics.h"
#include "records/record_types.h"

namespace practice {

// The model's constants, with why each has its value (also in the README).
struct ModelConstants {
  // 0.7: the last answer counts most, one three answers back about a third as much; an old
  // mistake that has been put right twice no longer decides.
  double recency = 0.7;
  // 2 days: a question learnt today is still mostly known tomorrow and half forgotten in two
  // days unless practised again (the steep first part of the forgetting curve).
  double firstHalfLifeDays = 2;
  // Doubling per right answer in a row: spaced repetition's rule of thumb that each successful
  // recall lengthens memory about twofold.
  double halfLifeGrowth = 2;
  // 120 days: even a well-known question is not assumed kept for longer than a study season.
  double longestHalfLifeDays = 120;
  // 30 days: tallies kept before answers had times were at least weeks old when kept.
  double unknownAgeDays = 30;
  // 2: a question's own two answers outweigh what its group suggests; one answer does not.
  double questionPriorWeight = 2;
  // 8: a topic's own first answers decide once there are more than eight of them.
  double topicPriorWeight = 8;
  // 0.3 and 4: someone who has not studied still knows some rules from everyday life (red means
  // stop), about three in ten beyond a guess; the prior is weak (four first answers outweigh it),
  // so that a candidate's real first answers decide soon.
  double commonSense = 0.3;
  double unstudiedPriorWeight = 4;
  // 200 draws: the band's ends move by less than a point from one seed to another.
  int draws = 200;
};

enum class Seen {
  Never,   // never answered: not known
  Weak,    // answered, and the chance is below kKnownChance
  Fading,  // was known (last answered right), has slipped below kKnownChance with time
  Known,   // chance at least kKnownChance
};

// The chance at which a question counts as known: nine in ten, the pass mark's share.
inline constexpr double kKnownChance = 0.9;

struct QuestionKnowledge {
  double chance = 0;         // of a right answer now
  double ownWeight = 0;      // how much of its own evidence still counts, in answers
  std::int32_t answers = 0;  // answers to the question as it is now (its fingerprint)
  std::int32_t right = 0;
  std::int32_t rightInARow = 0;  // ending with the last answer
  std::optional<std::int64_t> lastAt;
  Seen seen = Seen::Never;
};

// One of the rates that questions lean on: a type's, or a type's within one topic.
struct GroupRate {
  std::int32_t type = 0;   // the type's index in the model's types
  std::int32_t topic = -1; // into BankTopics::topics(); -1: the type's own rate
  double firstRight = 0;   // first answers to its questions
  double firstWrong = 0;
  double alpha = 0;        // the Beta posterior's right and wrong weights
  double beta = 0;
  double mean() const { return alpha / (alpha + beta); }
};

class CandidateModel {
 public:
  // answers: the bank's answers oldest first, as records::Store::answers gives them; those to a
  // question whose fingerprint has changed since are left out. now in Unix seconds.
  CandidateModel(std::span<const bank::Question> questions, const BankTopics& topics,
                 std::span<const records::Answer> answers, std::int64_t now, ModelConstants constants = {});

  const ModelConstants& constants() const { return constants_; }
  // One for each question, in the order given.
  const std::vector<QuestionKnowledge>& questions() const { return knowledge_; }
  const std::vector<GroupRate>& groups() const { return groups_; }
  // The groups question i leans on (a type's rate alone when it has no topic beyond its type).
  std::span<const std::int32_t> groupsOf(std::size_t question) const;
  // How much question i's chance moves with its groups' mean: chance = own + lean * groupMean.
  double lean(std::size_t question) const { return lean_[question]; }
  double own(std::size_t question) const { return own_[question]; }
  // Every answer counted (of the questions as they are now), and the questions never answered.
  std::int64_t answerCount() const { return answerCount_; }
  std::int32_t neverSeen() const { return neverSeen_; }

  // Group means drawn from their posterior: draws x groups().size(), draw-major. Fixed seed.
  std::vector<double> drawGroupMeans() const;

 private:
  ModelConstants constants_;
  std::vector<QuestionKnowledge> knowledge_;
  std::vector<GroupRate> groups_;
  std::vector<std::int32_t> groupFlat_;
  std::vector<std::size_t> groupOffsets_;
  std::vector<double> lean_;
  std::vector<double> own_;
  std::int64_t answerCount_ = 0;
  std::int32_t neverSeen_ = 0;
};

// A first answer's chance for someone who has not studied, by the bank's type value.
double unstudiedChance(std::int32_t type, double commonSense);

}  // namespace practice
