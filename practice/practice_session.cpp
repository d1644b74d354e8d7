/*
 * Runs one practice pass over a fixed list of questions. Navigation goes through goTo and moveTo,
 * which present the question to the view and then tell the observer. Answer input must pass the
 * answering() gate and reaches give, which stores the code by position, shows the feedback and
 * reports it. given_ is the only memory of judged answers, so returning to a question rebuilds its
 * ticks and feedback from it.
 */
#include "practice/practice_session.h"

#include <algorithm>
#include <utility>

#include "exam/number_text.h"
#include "exam/review_rules.h"
#include "exam/spoken_text.h"
#include "exam/texts.h"

namespace practice {
namespace {

// The same answer code serves both control kinds, and the type picks which one to report: boxes
// for types answered with boxes, radios otherwise.
std::array<bool, 4> optionsOf(std::int32_t type, AnswerCode code) {
  const OptionTicks ticks = exam::ticksFor(type, code);
  return exam::answeredWithBoxes(type) ? ticks.boxes : ticks.radios;
}

}  // namespace

PracticeSession::PracticeSession(std::vector<bank::Question> questions, PracticeView& view, PracticeOptions options)
    : questions_(std::move(questions)), view_(view), options_(options), given_(questions_.size(), 0) {}

const bank::Question* PracticeSession::current() const {
  if (position_ < 1) return nullptr;
  return &questions_[static_cast<std::size_t>(position_ - 1)];
}

std::int32_t PracticeSession::answeredCount() const {
  return static_cast<std::int32_t>(std::count_if(given_.begin(), given_.end(), [](AnswerCode a) { return a != 0; }));
}

std::optional<bool> PracticeSession::judgedRight(std::int32_t position) const {
  const auto i = static_cast<std::size_t>(position - 1);
  if (position < 1 || i >= given_.size() || given_[i] == 0) return std::nullopt;
  return exam::isRight(questions_[i], given_[i]);
}

std::int32_t PracticeSession::rightCount() const {
  std::int32_t right = 0;
  for (std::size_t i = 0; i < questions_.size(); ++i) right += exam::isRight(questions_[i], given_[i]) ? 1 : 0;
  return right;
}

std::string PracticeSession::readAloudText() const {
  const bank::Question* q = current();
  if (q == nullptr) return std::string();
  return exam::readAloudText(position_, q->type, q->title, q->items);
}

void PracticeSession::start() {
  if (questions_.empty()) return;
  // clamp needs count() of at least 1, which the empty check ensures. startAt 50 on a 30-question
  // run opens question 30; startAt 0 opens question 1.
  moveTo(std::clamp(options_.startAt, 1, count()));
}

// Input is taken only on a question shown for answering that has not been judged.
bool PracticeSession::answering() const {
  return current() != nullptr && !options_.memorise && given_[static_cast<std::size_t>(position_ - 1)] == 0;
}

void PracticeSession::moveTo(std::int32_t position) {
  position_ = position;
  present();
  if (observer_) observer_->reached(options_.mode, position_, *current());
}

// A judged question comes back with its answer and its feedback; in 背题模式 every question comes
// with the correct answer and nothing to tick.
void PracticeSession::present() {
  const bank::Question& q = *current();
  PracticeScreen screen;
  screen.position = position_;
  screen.count = count();
  screen.type = q.type;
  screen.text = exam::decimalText(position_) + "、" + q.title;
  screen.spokenName = exam::questionName(position_, q.type, q.title);
  screen.picture = q.picture;
  screen.controls = exam::controlsOf(q, true);
  screen.questionId = q.id;
  // Ticks are reset before showing, so the previous question's boxes do not carry over.
  ticks_ = OptionTicks{};
  view_.showQuestion(screen);
  const AnswerCode given = given_[static_cast<std::size_t>(position_ - 1)];
  if (given != 0) {
    ticks_ = exam::ticksFor(q.type, given);
    view_.showTicks(ticks_);
    PracticeFeedback feedback = feedbackFor(given);
    // A revisited right answer must not advance by itself.
    feedback.advanceSoon = false;
    view_.showFeedback(feedback);
  } else if (options_.memorise) {
    // feedbackFor(0) marks the feedback memorised and leaves the verdict empty.
    view_.showFeedback(feedbackFor(0));
  }
  // Ticks were just reset, so any confirm offer left from the last question is withdrawn.
  view_.showConfirmOffered(false);
}

PracticeFeedback PracticeSession::feedbackFor(AnswerCode given) const {
  const bank::Question& q = *current();
  PracticeFeedback feedback;
  feedback.memorised = given == 0;
  feedback.right = exam::isRight(q, given);
  feedback.given = given;
  feedback.correct = q.answer;
  feedback.givenOptions = optionsOf(q.type, given);
  feedback.correctOptions = optionsOf(q.type, q.answer);
  if (!feedback.memorised) feedback.verdictText = feedback.right ? exam::kPracticeRight : exam::kPracticeWrong;
  feedback.correctAnswerText = exam::correctAnswerText(q.type, q.answer);
  feedback.explainId = q.explainId;
  // On the last question advanceSoon stays false, since next() would be ignored there.
  feedback.advanceSoon = feedback.right && options_.autoAdvance && position_ < count();
  return feedback;
}

void PracticeSession::give(AnswerCode answer) {
  // The answer is stored first so that answering() turns false and further input on this question
  // is ignored.
  given_[static_cast<std::size_t>(position_ - 1)] = answer;
  const PracticeFeedback feedback = feedbackFor(answer);
  view_.showFeedback(feedback);
  if (observer_) observer_->practised(*current(), feedback.right);
}

void PracticeSession::chooseOption(std::int32_t k) {
  if (!answering() || exam::answeredWithBoxes(current()->type)) return;
  // A judgement's codes are 1 for 正确 and 2 for 错误, as judge() maps them; 3 and 4 are rejected.
  if (current()->type == bank::Judgement && k > 2) return;
  ticks_.radios = {k == 1, k == 2, k == 3, k == 4};
  view_.showTicks(ticks_);
  give(k);
}

void PracticeSession::toggleOption(std::int32_t k) {
  if (!answering() || !exam::answeredWithBoxes(current()->type)) return;
  // k indexes the boxes directly, so it must be 1 to 4.
  auto& box = ticks_.boxes[static_cast<std::size_t>(k - 1)];
  box = !box;
  view_.showTicks(ticks_);
  // Confirm is offered only while boxesAnswer gives a nonzero code, that is, while at least one
  // box is ticked.
  view_.showConfirmOffered(exam::boxesAnswer(ticks_.boxes) != 0);
}

// A judgement has no letters: its answers are 正确 and 错误.
void PracticeSession::pressLetter(std::int32_t k) {
  if (current() == nullptr || current()->type == bank::Judgement) return;
  if (current()->type == bank::SingleChoice) {
    chooseOption(k);
  } else {
    toggleOption(k);
  }
}

void PracticeSession::judge(bool isTrue) {
  if (!answering() || current()->type != bank::Judgement) return;
  chooseOption(isTrue ? 1 : 2);
}

void PracticeSession::confirm() {
  const AnswerCode answer = exam::boxesAnswer(ticks_.boxes);
  if (!answering() || !exam::answeredWithBoxes(current()->type) || answer == 0) return;
  view_.showConfirmOffered(false);
  give(answer);
}

void PracticeSession::next() { goTo(position_ + 1); }

void PracticeSession::previous() { goTo(position_ - 1); }

void PracticeSession::first() { goTo(1); }

void PracticeSession::last() { goTo(count()); }

void PracticeSession::goTo(std::int32_t position) {
  // position_ < 1 means the session is not started or the run is empty. A move to the question
  // already on show is ignored, so the observer is not told again.
  if (position_ < 1 || position < 1 || position > count() || position == position_) return;
  moveTo(position);
}

void PracticeSession::setMemorise(bool on) {
  if (options_.memorise == on) return;
  options_.memorise = on;
  // Only the display changes; answers already judged stay in given_.
  if (current() != nullptr) present();
}

// splitmix64: small, and the same on every platform, unlike the standard library's
// distributions.
std::vector<bank::Question> shuffled(std::vector<bank::Question> questions, std::uint64_t seed) {
  std::uint64_t state = seed;
  const auto draw = [&state] {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  };
  // Fisher–Yates from the end: each step swaps the last unfixed slot with one drawn from 0 to i -
  // 1. For three questions that is i = 3, then i = 2.
  for (std::size_t i = questions.size(); i > 1; --i) {
    // The top 64 bits of the 128-bit product map a draw evenly into [0, i). A draw of 2^63 with i
    // = 10 gives j = 5.
    const auto j = static_cast<std::size_t>((static_cast<unsigned __int128>(draw()) * i) >> 64);
    std::swap(questions[i - 1], questions[j]);
  }
  return questions;
}

}  // namespace practice
