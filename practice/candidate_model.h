#pragma once
// What the candidate knows, question by question: the chance that they would answer each
// question of the bank right if it were asked now, and how sure we are of it.
//
// In plain words, for each question:
//  - We keep one figure: the chance that the candidate knows the question (knows it, rather
//    than guessing). Knowing it, they answer right unless they slip (constants().slip); not
//    knowing it, they guess (1 in 2 for a judgement, 1 in 4 for a single choice, 1 in 15 for a
//    multiple choice). The chance of a right answer now follows from those two.
//  - Before its first answer, the chance that they know it is what their first answers to
//    questions of the same type and topic say (see below).
//  - Each answer moves the figure as Bayes' rule says: a right answer up (less so where a guess
//    is easy), a wrong one down. Then the right answer is shown, and the candidate learns part
//    (constants().learn) of what they did not know.
//  - Between answers the figure fades back toward where it started: by half in a half-life,
//    which is constants().firstHalfLifeDays after the first answer, doubles with each right
//    answer after it and halves with each wrong one, within constants().longestHalfLifeDays. An
//    answer whose time the store never kept (practice before answers were kept one by one)
//    counts as constants().unknownAgeDays older than the first answer of known time.
//  - How much seeing the answer teaches, and how fast it is forgotten, differ from one candidate
//    to another. Until the candidate has answered constants().fewestRepeatsToFit questions a
//    second time the values above are used; from then on, of five values of each (learning a
//    fifth to nearly all of what was missing; a first half-life of a day to seven weeks), the
//    pair that would have best foretold the candidate's own answers to questions met before
//    (memory()).
//  - The rules above are the same for everyone; what they miss for this candidate shows in how
//    well they foretold the last constants().recentDays of answers. If the candidate answered
//    more right than foretold (they have grown better at the subject as a whole, or keep what
//    they learn longer), every question's chance of being known is raised alike, on the
//    log-odds scale, by as much as closes that gap (shift()); if fewer, lowered. The shift
//    leans toward none with the weight of constants().shiftPriorWeight answers.
//  - A question never answered is not known: it rests on the group alone, and says so
//    (Seen::Never).
//  - "Questions of the same type and topic" (practice/topics.h): what tells us how the candidate
//    does on a question not yet practised is how they did the first time they met each question
//    of that type and topic, before any practice of it, a first answer counting half as much
//    for every constants().firstAnswerHalfLifeDays of its age. Each type-and-topic rate leans toward
//    the type's rate with the weight of constants().topicPriorWeight first answers; a question of
//    several topics takes the mean of theirs. The type's rate starts from an honest prior for
//    someone who has not studied: a guess plus constants().commonSense of the rest known from
//    everyday life, worth constants().unstudiedPriorWeight first answers.
//
// How sure: the type and topic rates are known only as far as the first answers go; they are
// drawn constants().draws times from their posterior (Beta) distributions, and the figures
// built on them (practice/pass_estimate.h) are given with the band those draws span. The draws
// come from a fixed seed, so the same records give the same figures.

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
  // 0.04: one answer in twenty-five to a question the candidate knows is spoilt by misreading or
  // a slip of the hand, the lower end of the slips seen in models of this kind; a known question
  // is at most 96% sure.
  double slip = 0.04;
  // 0.6: seeing the right answer after an answer teaches more than half of what was missing;
  // the rest, and keeping it, is what practising it again is for.
  double learn = 0.6;
  // 100: once the candidate has answered that many questions again, their own answers say how
  // much they learn from a shown answer and how fast they forget (see Memory) better than the
  // two values here, which are for everyone.
  int fewestRepeatsToFit = 100;
  // 7 days: a question met once is still mostly known the next day and half forgotten in a
  // week unless practised again.
  double firstHalfLifeDays = 7;
  // 2: spaced repetition's rule of thumb that each successful recall lengthens memory about
  // twofold; a wrong answer shortens it as much again (never below the first half-life).
  double halfLifeGrowth = 2;
  // 120 days: even a well-known question is not assumed kept for longer than a study season.
  double longestHalfLifeDays = 120;
  // 30 days: tallies kept before answers had times were at least weeks old when kept.
  double unknownAgeDays = 30;
  // 14 days: a candidate who studies gets better at questions they have not met yet (the rules
  // behind them are the same), so a first answer of a fortnight ago counts half as much as one
  // of today in telling how they would do on a question met now for the first time.
  double firstAnswerHalfLifeDays = 14;
  // 8: a topic's own first answers decide once there are more than eight of them.
  double topicPriorWeight = 8;
  // 0.3 and 4: someone who has not studied still knows some rules from everyday life (red means
  // stop), about three in ten beyond a guess; the prior is weak (four first answers outweigh it),
  // so that a candidate's real first answers decide soon.
  double commonSense = 0.3;
  double unstudiedPriorWeight = 4;
  // 7 days and 50: how the model would have foretold the candidate's answers of the last week
  // (each before it was given) is checked against what they answered, and every question's
  // chance of being known is shifted alike (on the log-odds scale) by as much as closes the gap.
  // This takes up what the rest of the model misses for this candidate (growing better at the
  // subject as a whole, forgetting faster or slower than its rules say). The shift leans toward
  // none with the weight of fifty answers, so that a few lucky answers move it little.
  double recentDays = 7;
  double shiftPriorWeight = 50;
  // 200 draws: the band's ends move by less than a point from one seed to another.
  int draws = 200;
};

// How one candidate learns and forgets: the share of what was missing that seeing the right
// answer teaches, and the half-life after a first answer.
struct Memory {
  double learn = 0;
  double firstHalfLifeDays = 0;
  bool operator==(const Memory&) const = default;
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
  double known = 0;          // the chance that the candidate knows it now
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

// An answer as the model foretold it: the chance it was known just before, and whether it was right.
struct Foretold {
  double known;
  double guess;
  bool right;
};
// Where the answers from a time on are foretold into.
struct Recent {
  std::vector<Foretold>* into = nullptr;
  double from = 0;
};

class CandidateModel {
 public:
  // answers: the bank's answers oldest first, as records::Store::answers gives them; those to a
  // question whose fingerprint has changed since are left out. now in Unix seconds.
  CandidateModel(std::span<const bank::Question> questions, const BankTopics& topics,
                 std::span<const records::Answer> answers, std::int64_t now, ModelConstants constants = {});

  const ModelConstants& constants() const { return constants_; }
  // How this candidate learns and forgets: the constants' values until they have answered
  // fewestRepeatsToFit questions again, then the pair that foretold those answers best.
  const Memory& memory() const { return memory_; }
  // One for each question, in the order given.
  const std::vector<QuestionKnowledge>& questions() const { return knowledge_; }
  const std::vector<GroupRate>& groups() const { return groups_; }
  // The groups question i leans on (a type's rate alone when it has no topic beyond its type).
  std::span<const std::int32_t> groupsOf(std::size_t question) const;
  // How question i's chance moves with its groups' mean, to first order: chance = own + lean *
  // groupMean (lean 1 and own 0 for a question never answered).
  double lean(std::size_t question) const { return lean_[question]; }
  double own(std::size_t question) const { return own_[question]; }
  // Every answer counted (of the questions as they are now), and the questions never answered.
  std::int64_t answerCount() const { return answerCount_; }
  std::int32_t neverSeen() const { return neverSeen_; }

  // The shift the last recentDays' answers ask for (see ModelConstants::recentDays), on the
  // log-odds scale of knowing: positive when the candidate has done better than foretold.
  double shift() const { return shift_; }

  // Group means drawn from their posterior: draws x groups().size(), draw-major. Fixed seed.
  std::vector<double> drawGroupMeans() const;

 private:
  // Where knowing a question starts, from the first-answer rate of its group.
  double startingKnown(double firstAnswerRate, double guess) const;
  double recentShift(std::span<const Foretold> recent) const;
  double chanceOf(double known, double guess) const;
  // The chance that the question is known at now, after its own answers (indexes into answers).
  // logLikelihood, when given, gains the log of the chance given to each answer after the first.
  double knownNow(std::span<const records::Answer> answers, std::span<const std::size_t> own, double start,
                  double guess, std::int64_t now, double unknownAt, const Memory& memory,
                  double* logLikelihood = nullptr, Recent recent = {}) const;
  template <typename OwnOf>
  void fitMemory(std::span<const bank::Question> questions, std::span<const records::Answer> answers,
                 const std::vector<double>& groupMeans, OwnOf ownOf, std::int64_t now, double unknownAt);

  ModelConstants constants_;
  Memory memory_;
  double shift_ = 0;
  std::vector<QuestionKnowledge> knowledge_;
  std::vector<GroupRate> groups_;
  std::vector<std::int32_t> groupFlat_;
  std::vector<std::size_t> groupOffsets_;
  std::vector<double> lean_;
  std::vector<double> own_;
  std::int64_t answerCount_ = 0;
  std::int32_t neverSeen_ = 0;
};

// The chance of guessing a question of the bank's type value right.
double guessChance(std::int32_t type);
// known moved by shift on the log-odds scale.
double shifted(double known, double shift);
// A first answer's chance for someone who has not studied, by the bank's type value.
double unstudiedChance(std::int32_t type, double commonSense);

}  // namespace practice
