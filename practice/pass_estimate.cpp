/*
 * Turns the candidate model into a pass probability for the subject's paper. The constructor sums,
 * per paper block, its members' own parts, each group's lean and the spread of their chances;
 * passChances then makes each block's mean chance linear in one draw of group means and treats the
 * score as normal. estimate averages the draws and takes the band from their quantiles; bestTopics
 * reruns passChances with one topic's chances raised.
 */
#include "practice/pass_estimate.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "exam/texts.h"

namespace practice {
namespace {

// The chance that a normal score of mean and variance reaches needed whole right answers.
double reachChance(double mean, double variance, std::int32_t needed) {
  // With no variance the score is its mean, so passing is certain or impossible; otherwise the
  // half point matches whole answers, so a mean exactly at needed gives a little over one half.
  if (variance < 1e-12) return mean >= needed - 0.5 ? 1.0 : 0.0;
  return 0.5 * std::erfc((needed - 0.5 - mean) / std::sqrt(2 * variance));
}

double quantile(std::vector<double> sorted, double q) {
  std::sort(sorted.begin(), sorted.end());
  // Interpolates between neighbouring order statistics: with 200 values and q 0.05, at is 9.95, so
  // the result lies 95% of the way from the tenth to the eleventh smallest.
  const double at = q * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(at));
  const auto above = std::min(sorted.size() - 1, below + 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

int percent(double share) { return static_cast<int>(std::lround(share * 100)); }

}  // namespace

PassModel::PassModel(const CandidateModel& model, std::span<const bank::Question> questions,
                     const bank::SubjectRules& rules)
    : model_(model) {
  drawable_ = !rules.blocks.empty();
  // Whole right answers needed, rounded up: a mark of 90 at 2 points an answer gives 45, at 4
  // points 23.
  rightNeeded_ = (exam::kPassMark + rules.pointsPerRightAnswer - 1) / std::max(1, rules.pointsPerRightAnswer);
  const std::size_t groupCount = model.groups().size();
  for (const bank::PaperBlock& paperBlock : rules.blocks) {
    Block block;
    block.type = paperBlock.type;
    block.leanByGroup.assign(groupCount, 0);
    for (std::size_t i = 0; i < questions.size(); ++i) {
      if (questions[i].type != paperBlock.type) continue;
      block.members.push_back(i);
      const auto groups = model.groupsOf(i);
      for (const std::int32_t g : groups)
        block.leanByGroup[static_cast<std::size_t>(g)] += model.lean(i) / static_cast<double>(groups.size());
      block.own += model.own(i);
      const double chance = model.questions()[i].chance;
      block.chanceSum += chance;
      questions_ += 1;
      neverSeen_ += model.questions()[i].seen == Seen::Never;
    }
    block.drawn = std::min<std::int32_t>(paperBlock.size, static_cast<std::int32_t>(block.members.size()));
    if (block.members.size() > 1) {
      const double mean = block.chanceSum / static_cast<double>(block.members.size());
      double squares = 0;
      // spread is the population variance of the members' chances as the model gives them now;
      // later draws move the block's mean but not this spread.
      for (const std::size_t i : block.members) squares += std::pow(model.questions()[i].chance - mean, 2);
      block.spread = squares / static_cast<double>(block.members.size());
    }
    blocks_.push_back(std::move(block));
  }
  if (drawable_) groupDraws_ = model.drawGroupMeans();
}

std::vector<double> PassModel::passChances(std::span<const double> ownShift) const {
  const std::size_t groupCount = model_.groups().size();
  const std::size_t draws = groupCount ? groupDraws_.size() / groupCount : 0;
  std::vector<double> chances(draws, 0);
  for (std::size_t d = 0; d < draws; ++d) {
    const double* drawn = &groupDraws_[d * groupCount];
    double mean = 0, variance = 0;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      const Block& block = blocks_[b];
      if (block.members.empty()) continue;
      double sum = block.own + ownShift[b];
      for (std::size_t g = 0; g < groupCount; ++g) sum += block.leanByGroup[g] * drawn[g];
      const double n = static_cast<double>(block.members.size());
      // Dividing by n turns the summed chance into a mean per member, clamped because the linear
      // lean can leave [0, 1].
      const double chance = std::clamp(sum / n, 0.0, 1.0);
      const double taken = block.drawn;
      mean += taken * chance;
      variance += taken * chance * (1 - chance);
      // Drawing taken of n members without replacement: the binomial variance less
      // taken(taken-1)·spread/(n-1); when the whole block is drawn this equals the sum of p(1-p)
      // over its members.
      if (n > 1) variance -= taken * (taken - 1) * block.spread / (n - 1);
    }
    // The subtraction can take the variance below zero, so it is floored at zero before the normal
    // tail.
    chances[d] = reachChance(mean, std::max(0.0, variance), rightNeeded_);
  }
  return chances;
}

PassEstimate PassModel::estimate() const {
  PassEstimate e;
  e.answers = model_.answerCount();
  e.questions = questions_;
  e.neverSeen = neverSeen_;
  if (!drawable_ || questions_ == 0) return e;
  const std::vector<double> shift(blocks_.size(), 0);
  const std::vector<double> chances = passChances(shift);
  e.probability = std::accumulate(chances.begin(), chances.end(), 0.0) / static_cast<double>(chances.size());
  e.low = quantile(chances, (1 - kBandMass) / 2);
  e.high = quantile(chances, 1 - (1 - kBandMass) / 2);
  // Readiness rests on the band's lower end, not the mean, and only once kFewestAnswers answers
  // are counted.
  if (e.answers < kFewestAnswers)
    e.verdict = Verdict::TooLittle;
  else
    e.verdict = e.low >= kReadyLowerEnd ? Verdict::Ready : Verdict::NotReady;
  return e;
}

std::vector<TopicGain> PassModel::bestTopics(const BankTopics& topics, std::size_t count) const {
  std::vector<TopicGain> gains;
  if (!drawable_ || questions_ == 0) return gains;
  const std::vector<double> none(blocks_.size(), 0);
  const auto base = passChances(none);
  const double baseMean = std::accumulate(base.begin(), base.end(), 0.0) / static_cast<double>(base.size());
  // Questions of types outside the paper stay at -1 and are skipped; if two blocks share a type,
  // the later one holds its questions.
  std::vector<std::int32_t> blockOf(model_.questions().size(), -1);
  for (std::size_t b = 0; b < blocks_.size(); ++b)
    for (const std::size_t i : blocks_[b].members) blockOf[i] = static_cast<std::int32_t>(b);
  for (std::size_t t = 0; t < topics.topics().size(); ++t) {
    if (topics.topics()[t].kind == TopicKind::Type) continue;
    std::vector<double> shift(blocks_.size(), 0);
    std::int32_t inPaper = 0;
    for (const std::int32_t i : topics.questionsOf(t)) {
      const std::int32_t b = blockOf[static_cast<std::size_t>(i)];
      if (b < 0) continue;
      ++inPaper;
      // Practice is pictured as raising each of the topic's paper questions to kPractisedChance,
      // never lowering one above it: two at 0.5 and 0.7 under a target of 0.9 add 0.6 to the
      // block's sum.
      shift[static_cast<std::size_t>(b)] +=
          std::max(0.0, kPractisedChance - model_.questions()[static_cast<std::size_t>(i)].chance);
    }
    if (inPaper == 0) continue;
    const auto moved = passChances(shift);
    // Base and moved use the same draws, so the gain is the change from practice alone; gains
    // under half a point are dropped.
    const double gain = std::accumulate(moved.begin(), moved.end(), 0.0) / static_cast<double>(moved.size()) - baseMean;
    if (gain >= 0.005) gains.push_back({static_cast<std::int32_t>(t), topics.topics()[t].name, inPaper, gain});
  }
  std::stable_sort(gains.begin(), gains.end(), [](const TopicGain& a, const TopicGain& b) { return a.gain > b.gain; });
  if (gains.size() > count) gains.resize(count);
  return gains;
}

std::string figureText(const PassEstimate& e) {
  switch (e.verdict) {
    case Verdict::NoPaper:
      return "预计通过率：题库未指明科目，无法估计";
    case Verdict::TooLittle:
      return "预计通过率：作答还太少，暂不估计";
    case Verdict::NotReady:
    case Verdict::Ready:
      break;
  }
  // Mean and band in whole percent: 0.876, 0.71 and 0.95 read 预计通过率 88%（71%–95%）.
  return "预计通过率 " + std::to_string(percent(e.probability)) + "%（" + std::to_string(percent(e.low)) + "%–" +
         std::to_string(percent(e.high)) + "%）";
}

std::string basisText(const PassEstimate& e) {
  std::string text = "依据 " + std::to_string(e.answers) + " 次作答；";
  if (e.neverSeen == 0) return text + std::to_string(e.questions) + " 题都已练过。";
  return text + std::to_string(e.questions) + " 题中有 " + std::to_string(e.neverSeen) + " 题还没练过。";
}

std::string verdictText(const PassEstimate& e, std::span<const TopicGain> best) {
  switch (e.verdict) {
    case Verdict::NoPaper:
      return "";
    case Verdict::TooLittle:
      return "至少作答 " + std::to_string(kFewestAnswers) + " 次后再估计。";
    case Verdict::Ready:
      return "可以预约考试了：未通过的可能不超过五分之一。";
    case Verdict::NotReady:
      break;
  }
  // Only NotReady reaches here: the text names the lower end the band needs, the questions never
  // practised and the first best topic's gain.
  std::string text = "还不能预约考试：要有把握通过，区间的下限应不低于 " + std::to_string(percent(kReadyLowerEnd)) + "%。";
  if (e.neverSeen > 0) text += "还有 " + std::to_string(e.neverSeen) + " 题没练过。";
  if (!best.empty()) text += gainText(best.front()) + "。";
  return text;
}

std::string gainText(const TopicGain& gain) {
  // A gain is shown as at least +1%, so a kept gain never reads +0%.
  return "练好" + gain.name + "，预计通过率约 +" + std::to_string(std::max(1, percent(gain.gain))) + "%";
}

}  // namespace practice
