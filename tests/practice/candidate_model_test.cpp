// The model of the candidate, the pass probability and 智能练习 on the km1 sample's questions,
// with answers made in the tests.

#include <gtest/gtest.h>

#include <algorithm>

#include "practice/candidate_model.h"
#include "practice/knowledge_report.h"
#include "practice/pass_estimate.h"
#include "practice/smart_run.h"
#include "records/fingerprint.h"
#include "sample_questions.h"

namespace {

using practice::Seen;
using practice::Verdict;
// A fixed clock for every test; answers are stamped relative to it so each model's "now" and the
// answers' ages agree, with kDay as the number of seconds in a day.
constexpr std::int64_t kNow = 1'780'000'000;
constexpr std::int64_t kDay = 86400;

// A function-local static, so the sample is loaded once and shared by every test; tests index into
// it (such as [5] or the first 60), so its order matters.
const std::vector<bank::Question>& km1() {
  static const auto questions = practicetest::sampleQuestions("km1", true);
  return questions;
}

// The subject is set to Km1 so a paper can be estimated; the no-subject test copies this and
// resets it.
const bank::Settings kSettings{"科目一模拟考试", "km1", bank::Subject::Km1, 0};

// The fingerprint is built from the title, the four items and the key, so it matches the question
// as it stands; flipping one bit of it (as one test does) makes the answer count for no question.
records::Answer answer(const bank::Question& q, bool right, std::int64_t at) {
  return {q.id, records::fingerprint(q.title, {q.items[0], q.items[1], q.items[2], q.items[3]}, q.answer), at, right,
          records::AnswerPlace::Practice};
}

// Every question answered `times` times, a day apart, the last a day ago.
std::vector<records::Answer> everyQuestion(bool right, int times) {
  // Counts down from times to 1 so the answers come oldest first: times 3 gives kNow-3d, -2d and
  // -1d for all 179 questions, 537 answers in all.
  std::vector<records::Answer> answers;
  for (int t = times; t >= 1; --t)
    for (const auto& q : km1()) answers.push_back(answer(q, right, kNow - t * kDay));
  return answers;
}

TEST(CandidateModel, AFreshCandidateIsNotKnownAndGetsNoFigure) {
  const auto report = practice::knowledgeReport(km1(), kSettings, {}, 0, {}, kNow);
  EXPECT_EQ(report.estimate.verdict, Verdict::TooLittle);
  EXPECT_EQ(report.estimate.neverSeen, 179);
  EXPECT_EQ(report.figure, "预计通过率：作答还太少，暂不估计");
  EXPECT_EQ(report.basis, "依据 0 次作答；179 题中有 179 题还没练过。");
  EXPECT_EQ(report.dueToday, 179);
  const practice::BankTopics topics(km1());
  const practice::CandidateModel model(km1(), topics, {}, kNow);
  EXPECT_TRUE(std::ranges::all_of(model.questions(), [](const auto& q) { return q.seen == Seen::Never; }));
  // With no answers every question is Never seen, and even the first one's chance stays below 0.8.
  EXPECT_LT(model.questions().front().chance, 0.8) << "an honest prior for someone who has not studied";
}

TEST(CandidateModel, AllRightRaisesTheFigureWithANarrowBandAndAllWrongBringsItLow) {
  const auto right = practice::knowledgeReport(km1(), kSettings, everyQuestion(true, 3), 0, {}, kNow);
  EXPECT_EQ(right.estimate.verdict, Verdict::Ready) << right.figure;
  EXPECT_GT(right.estimate.probability, 0.9);
  EXPECT_LT(right.estimate.high - right.estimate.low, 0.1) << right.figure;
  EXPECT_EQ(right.basis, "依据 537 次作答；179 题都已练过。");
  EXPECT_EQ(right.dueToday, 0);
  const auto wrong = practice::knowledgeReport(km1(), kSettings, everyQuestion(false, 3), 0, {}, kNow);
  EXPECT_EQ(wrong.estimate.verdict, Verdict::NotReady);
  EXPECT_LT(wrong.estimate.probability, 0.01) << wrong.figure;
  EXPECT_NE(wrong.verdict.find("还不能预约考试"), std::string::npos) << wrong.verdict;
}

// Three rounds where only the questions whose rule topics include 数字题 are got wrong, so the gain
// should be largest on one of the number topics.
TEST(CandidateModel, WhatToPractiseNextIsWhereTheCandidateIsWrong) {
  std::vector<records::Answer> answers;
  for (int t = 3; t >= 1; --t)
    for (const auto& q : km1()) {
      const auto topics = practice::ruleTopics(q);
      // Right is true exactly when 数字题 is not among the question's rule topics.
      answers.push_back(answer(q, std::ranges::find(topics, "数字题") == topics.end(), kNow - t * kDay));
    }
  const auto report = practice::knowledgeReport(km1(), kSettings, answers, 0, {}, kNow);
  ASSERT_FALSE(report.best.empty()) << report.figure;
  const std::vector<std::string> numbers{"数字题", "时间", "距离", "速度", "罚款/记分"};
  EXPECT_NE(std::ranges::find(numbers, report.best.front().name), numbers.end()) << report.best.front().name;
  EXPECT_GT(report.best.front().gain, 0.05);
  EXPECT_EQ(practice::gainText(report.best.front()).rfind("练好" + report.best.front().name + "，预计通过率约 +", 0), 0u);
  // The best list must be ordered by gain, largest first.
  for (std::size_t k = 1; k < report.best.size(); ++k) EXPECT_GE(report.best[k - 1].gain, report.best[k].gain);
}

TEST(CandidateModel, ARightAnswerFadesAndAChangedQuestionForgetsItsAnswers) {
  const practice::BankTopics topics(km1());
  const auto& q = km1()[5];
  // Builds a fresh model on the given answers at the given time and returns question 5's entry, so
  // each case starts from nothing but its own answers.
  const auto chanceAfter = [&](std::vector<records::Answer> answers, std::int64_t now) {
    return practice::CandidateModel(km1(), topics, answers, now).questions()[5];
  };
  const auto fresh = chanceAfter({answer(q, true, kNow)}, kNow + kDay);
  const auto faded = chanceAfter({answer(q, true, kNow)}, kNow + 60 * kDay);
  EXPECT_GT(fresh.chance, faded.chance);
  EXPECT_EQ(fresh.answers, 1);
  // Three right answers ten days apart: the extra meetings must slow the fading, so 60 days on
  // this beats a single right answer.
  const auto kept = chanceAfter({answer(q, true, kNow - 20 * kDay), answer(q, true, kNow - 10 * kDay), answer(q, true, kNow)},
                                kNow + 60 * kDay);
  EXPECT_GT(kept.chance, faded.chance) << "slower after several right in a row";
  records::Answer changed = answer(q, true, kNow);
  // Flipping the lowest bit makes the fingerprint differ from the question's, so the answer is
  // dropped as belonging to a changed question.
  changed.fingerprint ^= 1;
  const auto other = chanceAfter({changed}, kNow + kDay);
  EXPECT_EQ(other.answers, 0);
  EXPECT_EQ(other.seen, Seen::Never);
  const auto wrong = chanceAfter({answer(q, false, kNow)}, kNow + kDay);
  EXPECT_EQ(wrong.seen, Seen::Weak);
  EXPECT_LT(wrong.chance, fresh.chance);
}

TEST(CandidateModel, TheLastWeeksAnswersShiftEveryChanceAlike) {
  const practice::BankTopics topics(km1());
  const std::size_t half = km1().size() / 2;
  std::vector<records::Answer> before;
  // The baseline: every even-indexed question answered right and every odd one wrong, 40 days ago.
  for (std::size_t i = 0; i < km1().size(); ++i) before.push_back(answer(km1()[i], i % 2 == 0, kNow - 40 * kDay));
  // The first half's questions again two days ago: right where the first answer was wrong, or wrong
  // where it was right, so that the candidate did better, or worse, than the model foretold.
  const auto withRecent = [&](bool better) {
    auto answers = before;
    // For better, only questions first got wrong (odd i) are answered again, now right; for worse,
    // only those first got right (even i), now wrong.
    for (std::size_t i = 0; i < half; ++i)
      if ((i % 2 == 0) != better) answers.push_back(answer(km1()[i], better, kNow - 2 * kDay));
    return practice::CandidateModel(km1(), topics, answers, kNow);
  };
  const practice::CandidateModel none(km1(), topics, before, kNow);
  const auto better = withRecent(true), worse = withRecent(false);
  // All of none's answers are 40 days old, so there is nothing in the last week to measure a shift
  // from.
  EXPECT_EQ(none.shift(), 0) << "no answers in the last week, nothing to check against";
  EXPECT_GT(better.shift(), 0);
  EXPECT_LT(worse.shift(), 0);
  // half + 1 and half + 2 lie outside the first half and are never answered again, so any move in
  // their chance can only come from the shift.
  for (const std::size_t i : {half + 1, half + 2}) {
    EXPECT_GT(better.questions()[i].chance, none.questions()[i].chance) << "a question not met again moves too";
    EXPECT_LT(worse.questions()[i].chance, none.questions()[i].chance);
  }
}

TEST(CandidateModel, NoSubjectNoPaperNoFigure) {
  bank::Settings none = kSettings;
  none.subject.reset();
  const auto report = practice::knowledgeReport(km1(), none, everyQuestion(true, 1), 0, {}, kNow);
  EXPECT_EQ(report.estimate.verdict, Verdict::NoPaper);
  EXPECT_EQ(report.figure, "预计通过率：题库未指明科目，无法估计");
}

TEST(SmartRun, WeakestFirstNewOnesMixedInWithinItsLength) {
  const practice::BankTopics topics(km1());
  std::vector<records::Answer> answers;
  // The first 60 questions answered a day ago, every third one (i % 3 == 0) wrong: 20 wrong and 40
  // right, while the other 119 stay unseen.
  for (std::size_t i = 0; i < 60; ++i) answers.push_back(answer(km1()[i], i % 3 != 0, kNow - kDay));
  const practice::CandidateModel model(km1(), topics, answers, kNow);
  const auto run = practice::smartRun(model);
  ASSERT_EQ(run.size(), 20u);
  EXPECT_EQ(model.questions()[run[3]].seen, Seen::Never) << "every fourth is new";
  EXPECT_NE(model.questions()[run[0]].seen, Seen::Never);
  EXPECT_LE(model.questions()[run[0]].chance, model.questions()[run[1]].chance) << "lowest chance first";
  // The first question in the run has exactly one answer, so it is one of the first 60; this is
  // what makes answers[run[0]] below index the right answer.
  EXPECT_EQ(model.questions()[run[0]].answers, 1);
  EXPECT_FALSE(answers[run[0]].right) << "a question got wrong comes before one got right";
  // A run size of 3 is raised to 10 and 500 is lowered to 50.
  EXPECT_EQ(practice::smartRun(model, 3).size(), 10u);
  EXPECT_EQ(practice::smartRun(model, 500).size(), 50u);
  std::vector<std::size_t> sorted = practice::smartRun(model, 50);
  std::ranges::sort(sorted);
  EXPECT_EQ(std::ranges::adjacent_find(sorted), sorted.end()) << "no question twice in a run";
}

}  // namespace
