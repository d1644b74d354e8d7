#pragma once
// 预计通过率: the chance that a paper drawn by the subject's rules from this bank (the same
// blocks, counts and points as the exam) would score the pass mark or more if sat now, given
// what the candidate knows (practice/candidate_model.h), with the band that shows how sure it
// is, and which topics would raise it most.
//
// For one set of chances, each block's number of right answers is a draw of its size from the
// bank's questions of its type without replacement; its mean and variance follow from the
// questions' mean chance and their spread, and the paper's score is taken as normal (with a
// continuity correction) about the sum. The figure is the mean of that chance over the model's
// draws of what the candidate knows; the band holds the middle kBandMass of them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bank/paper.h"
#include "bank/subject_rules.h"
#include "practice/candidate_model.h"
#include "practice/topics.h"

namespace practice {

// The share of the draws the band holds: four in five, a tenth left out at either end.
inline constexpr double kBandMass = 0.8;
// Fewer answers than this (half a km1 paper, a whole km4 one) are too little to go on.
inline constexpr std::int64_t kFewestAnswers = 50;
// Ready only when even the band's lower end gives at most one chance in five of failing.
inline constexpr double kReadyLowerEnd = 0.8;
// A topic practised well: its questions answered right at least this often.
inline constexpr double kPractisedChance = 0.95;

enum class Verdict {
  NoPaper,    // the bank names no subject, so no paper can be drawn
  TooLittle,  // too few answers to give a figure that means anything
  NotReady,
  Ready,
};

struct PassEstimate {
  Verdict verdict = Verdict::NoPaper;
  double probability = 0;  // 0 to 1; the mean over the draws
  double low = 0;          // the band's ends
  double high = 0;
  std::int64_t answers = 0;      // the answers it rests on
  std::int32_t questions = 0;    // the questions a paper is drawn from
  std::int32_t neverSeen = 0;    // of those, never answered
};

struct TopicGain {
  std::int32_t topic = 0;  // into BankTopics::topics()
  std::string name;
  std::int32_t questions = 0;  // the topic's questions a paper may draw
  double gain = 0;             // what the pass probability would gain, 0 to 1
};

class PassModel {
 public:
  PassModel(const CandidateModel& model, std::span<const bank::Question> questions, const bank::SubjectRules& rules);

  PassEstimate estimate() const;
  // The topics (rules' and chapters', not the types) whose questions, practised well, would
  // raise the probability most, best first; at most count of them, none that gains nothing.
  std::vector<TopicGain> bestTopics(const BankTopics& topics, std::size_t count = 3) const;

 private:
  struct Block {
    std::int32_t type = 0;
    std::int32_t drawn = 0;  // questions the paper takes: the block's size, or all there are
    std::vector<std::size_t> members;
    double own = 0;                  // sum of the members' own parts
    std::vector<double> leanByGroup;  // sum of the members' leans on each group
    double spread = 0;               // the members' chances' variance
    double chanceSum = 0;
  };
  // The pass chance for each draw, with the blocks' own parts moved by ownShift.
  std::vector<double> passChances(std::span<const double> ownShift) const;

  const CandidateModel& model_;
  std::vector<Block> blocks_;
  std::vector<double> groupDraws_;
  std::int32_t rightNeeded_ = 0;
  std::int32_t questions_ = 0;
  std::int32_t neverSeen_ = 0;
  bool drawable_ = false;
};

// "预计通过率 63%（55%–71%）", or what stands in place of a figure.
std::string figureText(const PassEstimate& estimate);
// "依据 412 次作答；179 题中有 31 题还没练过。"
std::string basisText(const PassEstimate& estimate);
// Ready, or what stands between: the questions never practised and the best topic to practise.
std::string verdictText(const PassEstimate& estimate, std::span<const TopicGain> best);
// "练好数字题，预计通过率约 +9%"
std::string gainText(const TopicGain& gain);

}  // namespace practice
