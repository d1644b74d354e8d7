#include "exam/session.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "exam/clock.h"
#include "bank/ole_date.h"
#include "exam/countdown_text.h"
#include "exam/number_text.h"
#include "exam/review_rules.h"
#include "exam/spoken_text.h"
#include "exam/texts.h"

namespace exam {
namespace {

std::size_t slot(std::int32_t number) {
  assert(number >= 1 && number <= Session::kAnswerSlots);
  return static_cast<std::size_t>(number - 1);
}

}  // namespace

Session::Session(PaperRequests& papers, const Clock& clock, ExamView& view,
                 ExplanationPages explanationPages, ExamRules rules)
    : papers_(papers),
      clock_(clock),
      view_(view),
      explanationPages_(std::move(explanationPages)),
      rules_(rules) {}

AnswerCode Session::answer(std::int32_t number) const { return answers_[slot(number)]; }

// A position without a question shows as an empty judgement question under its number.
const bank::Question& Session::questionOrEmpty(std::int32_t position) const {
  static const bank::Question empty;
  const bank::Question* found = question(position);
  return found != nullptr ? *found : empty;
}

std::int32_t Session::currentType() const { return questionOrEmpty(current_ - 1).type; }

std::string Session::readAloudText() const {
  if (current_ < 1) return std::string();
  const bank::Question& q = questionOrEmpty(current_ - 1);
  return exam::readAloudText(current_, q.type, q.title, q.items);
}

CardLook Session::cardLook(std::int32_t number) const { return looks_[slot(number)]; }

const bank::Question* Session::question(std::int32_t position) const {
  if (position < 0 || position >= paperSize()) return nullptr;
  return &paper_.questions[static_cast<std::size_t>(position)];
}

// An unanswered question and a position without a question never score, whatever the bank
// stores: a bank with answers of 0, or too few questions for its paper, would otherwise hand
// out points for nothing.
bool Session::answeredRight(std::int32_t number) const {
  const bank::Question* q = question(number - 1);
  if (q == nullptr) return false;
  return isRight(*q, answer(number));
}

std::int32_t Session::score() const {
  std::int32_t score = 0;
  const std::int32_t count = questionCount();
  for (std::int32_t number = 1; number <= count; ++number) {
    if (answeredRight(number)) score += pointsPerRightAnswer();
  }
  return score;
}

std::string Session::countdownText() const {
  const std::optional<std::int64_t> seconds = secondsLeft();
  if (!seconds) return std::string();
  return exam::countdownText(*seconds);
}

std::optional<std::int64_t> Session::secondsLeft() const {
  if (!examEndTime_) return std::nullopt;
  const std::int64_t left = exam::secondsLeft(*examEndTime_, clock_.now());
  return rules_ == ExamRules::Official ? std::max<std::int64_t>(left, 0) : left;
}

bool Session::timeIsUp() const {
  const std::optional<std::int64_t> left = secondsLeft();
  return left && *left <= 0;
}

// Only the questions the paper holds count: a position without a question cannot be shown.
std::int32_t Session::unansweredCount() const {
  const std::int32_t last = std::min(questionCount(), paperSize());
  std::int32_t unanswered = 0;
  for (std::int32_t number = 1; number <= last; ++number) {
    if (answer(number) == 0) ++unanswered;
  }
  return unanswered;
}

std::int32_t Session::wrongAnswersGiven() const {
  const std::int32_t last = std::min(questionCount(), paperSize());
  const bool halfTicked = state_ == State::Answering && currentType() == bank::MultipleChoice;
  std::int32_t wrong = 0;
  for (std::int32_t number = 1; number <= last; ++number) {
    if (answer(number) == 0 || answeredRight(number) || (halfTicked && number == current_)) continue;
    ++wrong;
  }
  return wrong;
}

bool Session::passOutOfReach() const {
  return (questionCount() - wrongAnswersGiven()) * pointsPerRightAnswer() < kPassMark;
}

// The clock is not running in either state a paper is asked for, so it never ticks into a
// session that is drawing.
void Session::requestPaper() {
  assert(state_ == State::NotStarted || state_ == State::Reviewing);
  drawnFrom_ = state_;
  askedAt_ = clock_.now();
  state_ = State::Drawing;
  papers_.requestPaper();
}

void Session::paperDrawn(bank::DrawResult drawn) {
  assert(state_ == State::Drawing);
  if (drawn.error && drawn.error->kind == bank::PaperError::Kind::Stopped) {
    state_ = drawnFrom_;
    return;
  }
  if (drawnFrom_ == State::NotStarted) {
    startOn(std::move(drawn));
  } else {
    answerAnew(std::move(drawn));
  }
}

// A paper that names no subject leaves the end time and the subject as they were.
void Session::usePaper(bank::DrawResult drawn) {
  if (drawn.error) view_.showMessage(bankErrorMessage(*drawn.error), std::string());
  paper_ = std::move(drawn.paper);
  if (const std::optional<bank::Subject> subject = paper_.settings.subject) {
    examEndTime_ = bank::addSeconds(askedAt_, std::int64_t{bank::subjectRules(subject).minutes} * 60);
    subject_ = subject;
  }
  view_.showSettings(paper_.settings);
}

void Session::setLook(std::int32_t number, CardLook look) {
  looks_[slot(number)] = look;
  if (number <= cardCount_) view_.showCardLook(number, look);
}

// The card left behind gets the look of its question's state.
void Session::selectCard(std::int32_t number) {
  if (current_ != 0) {
    CardLook look;
    if (state_ == State::Answering) {
      look = answer(current_) != 0 ? CardLook::Answered : CardLook::Unanswered;
    } else {
      look = answeredRight(current_) ? CardLook::Right : CardLook::Wrong;
    }
    setLook(current_, look);
  }
  setLook(number, CardLook::Current);
  current_ = number;
}

void Session::showQuestion(std::int32_t position) {
  const bank::Question& q = questionOrEmpty(position);
  QuestionScreen screen;
  screen.number = position + 1;
  screen.type = q.type;
  screen.text = decimalText(position + 1) + "、" + q.title;
  screen.spokenName = questionName(screen.number, q.type, q.title);
  screen.picture = q.picture;
  if (q.type >= bank::Judgement && q.type <= bank::MultipleChoice) {
    screen.controls = controlsOf(q, state_ == State::Answering);
  }
  ticks_ = OptionTicks{};
  view_.showQuestion(screen);
}

void Session::restoreAnswer(std::int32_t number) {
  ticks_ = ticksFor(currentType(), answer(number));
  view_.showTicks(ticks_);
}

void Session::showReview(std::int32_t position) {
  const bank::Question& q = questionOrEmpty(position);
  ReviewScreen review;
  if (answer(current_) == 0) {
    review.verdict = Verdict::Unanswered;
    review.verdictText = "您没有作答";
  } else if (answeredRight(current_)) {
    review.verdict = Verdict::Right;
    review.verdictText = "恭喜您，答对了";
  } else {
    review.verdict = Verdict::Wrong;
    review.verdictText = "遗憾，您答错了";
  }
  if (q.type >= bank::Judgement && q.type <= bank::MultipleChoice) review.correctAnswer = correctAnswerText(q.type, q.answer);
  review.explainOffered = explainLinkOffered(q.explainId, paper_.settings.explainDate, clock_.now());
  if (review.explainOffered) {
    explainAddress_ = explanationAddress(explanationPages_.bankFolder, q.explainId, explanationPages_.siteBase,
                                         explanationPages_.fileExists);
  }
  view_.showReview(review);
}

std::string Session::explain() {
  if (state_ == State::Drawing) return std::string();
  if (explainAddress_.empty()) view_.showMessage(kNoExplanation, kResultCaption);
  return explainAddress_;
}

// Leaving a multiple-choice question counts its boxes as its answer.
void Session::navigationTail(std::int32_t number) {
  restoreAnswer(number);
  if (state_ == State::Reviewing) showReview(number - 1);
  tellIfPassOutOfReach();
}

void Session::start() { requestPaper(); }

void Session::startOn(bank::DrawResult drawn) {
  usePaper(std::move(drawn));
  cardCount_ = bank::cardCountFor(paperSize());
  view_.showCardCount(cardCount_);
  selectCard(1);
  passOutOfReachTold_ = false;
  view_.showClockRunning(true);
  state_ = State::Answering;
  view_.showLayout(state_);
  showQuestion(0);
  if (observer_) observer_->paperStarted(*this);
}

void Session::resume(bank::DrawResult drawn, const Resumption& resumption) {
  if (state_ != State::Answering || drawn.error) return;
  const double now = clock_.now();
  usePaper(std::move(drawn));
  examEndTime_ = bank::addSeconds(now, resumption.secondsLeft);
  for (std::int32_t n = 1; n <= kAnswerSlots; ++n) {
    const auto i = slot(n);
    answers_[i] = i < resumption.answers.size() ? resumption.answers[i] : 0;
    const CardLook look = i < resumption.looks.size() ? resumption.looks[i] : CardLook::Template;
    if (look != CardLook::Template) setLook(n, look);
  }
  current_ = std::clamp(resumption.current, 1, std::max(cardCount_, 1));
  setLook(current_, CardLook::Current);
  showQuestion(current_ - 1);
  restoreAnswer(current_);
  // A paper that could no longer pass when the program ended was told so then.
  passOutOfReachTold_ = passOutOfReach();
}

void Session::reportAnswer() {
  if (observer_) observer_->answerStored(*this);
  tellIfPassOutOfReach();
}

// The box's 交卷 hands the paper in at once: the candidate has just been told that it cannot
// pass, and asking again would only say that twice.
void Session::tellIfPassOutOfReach() {
  if (rules_ != ExamRules::Official || state_ != State::Answering || passOutOfReachTold_ || !passOutOfReach()) {
    return;
  }
  passOutOfReachTold_ = true;
  if (ask(passOutOfReachMessage(wrongAnswersGiven()), kKeepAnswering, kHandIn) || timeIsUp()) handIn();
}

bool Session::ask(const std::string& text, const char* stay, const char* proceed) {
  boxOpen_ = true;
  const bool proceeds = view_.askToProceed(text, kResultCaption, stay, proceed);
  boxOpen_ = false;
  return proceeds;
}

void Session::tell(const std::string& text, const char* caption) {
  boxOpen_ = true;
  view_.showMessage(text, caption);
  boxOpen_ = false;
}

void Session::store(AnswerCode code) { answers_[slot(current_)] = code; }

void Session::storeTickedBoxes() { store(boxesAnswer(ticks_.boxes)); }

// The next question comes up with its options cleared even when it was answered before: only
// navigation puts stored answers back.
void Session::advance() {
  if (!autoAdvance_ || current_ >= paperSize()) return;
  selectCard(current_ + 1);
  showQuestion(current_ - 1);
}

void Session::chooseOption(std::int32_t k) {
  if (state_ != State::Answering) return;
  ticks_.radios = {k == 1, k == 2, k == 3, k == 4};
  view_.showTicks(ticks_);
  store(k);
  advance();
  reportAnswer();
}

void Session::toggleOption(std::int32_t k) {
  if (state_ != State::Answering) return;
  auto& box = ticks_.boxes[static_cast<std::size_t>(k - 1)];
  box = !box;
  view_.showTicks(ticks_);
  storeTickedBoxes();
  reportAnswer();
}

void Session::pressLetter(std::int32_t k) {
  if (state_ != State::Answering) return;
  if (currentType() == bank::SingleChoice) {
    chooseOption(k);
    return;
  }
  toggleOption(k);
}

// Radios 3 and 4 are left as they are.
void Session::judge(bool isTrue) {
  if (state_ != State::Answering) return;
  ticks_.radios[0] = isTrue;
  ticks_.radios[1] = !isTrue;
  view_.showTicks(ticks_);
  store(isTrue ? 1 : 2);
  advance();
  reportAnswer();
}

void Session::setAutoAdvance(bool on) { autoAdvance_ = on; }

void Session::previous() {
  if (state_ == State::Drawing || current_ <= 1 || current_ > paperSize()) return;
  selectCard(current_ - 1);
  showQuestion(current_ - 1);
  navigationTail(current_);
}

void Session::next() {
  if (state_ == State::Drawing || current_ <= 0 || current_ >= paperSize()) return;
  selectCard(current_ + 1);
  showQuestion(current_ - 1);
  navigationTail(current_);
}

void Session::jump(std::string_view text) {
  const std::int32_t n = readInteger(text);
  if (state_ == State::Drawing || n < 1 || n > paperSize()) return;
  selectCard(n);
  showQuestion(n - 1);
  navigationTail(n);
}

// The question is presented before its card is selected, unlike the other moves.
void Session::goToCard(std::int32_t number) {
  if (state_ == State::Drawing) return;
  assert(number >= 1 && number <= cardCount_);
  showQuestion(number - 1);
  selectCard(number);
  navigationTail(number);
}

// Time that runs out while the question is open hands the paper in whatever the answer.
void Session::submit() {
  if (state_ != State::Answering || boxOpen_) return;
  if (rules_ == ExamRules::Official &&
      !ask(handInQuestion(unansweredCount()), kKeepAnswering, kConfirmHandIn) && !timeIsUp()) {
    return;
  }
  handIn();
}

bool Session::mayClose() {
  if (boxOpen_) return false;
  if (rules_ != ExamRules::Official || state_ != State::Answering) return true;
  if (std::all_of(answers_.begin(), answers_.end(), [](AnswerCode a) { return a == 0; })) return true;
  return ask(kGiveUpQuestion, kKeepAnswering, kGiveUp);
}

void Session::clockTicked() {
  if (rules_ == ExamRules::Official && state_ == State::Answering && !boxOpen_ && timeIsUp()) handIn();
}

// Card 1 is selected with the question on show still current, so that its card too gets the
// look of its state: a card past the question count would otherwise stay highlighted.
void Session::handIn() {
  const std::int32_t points = score();
  view_.showScore(scoreLabelText(points));
  tell(resultMessage(points), kResultCaption);
  openReview();
  if (observer_) observer_->handedIn(*this);
}

void Session::openReview() {
  const std::int32_t count = questionCount();
  state_ = State::Reviewing;
  view_.showLayout(state_);
  view_.showClockRunning(false);
  for (std::int32_t n = 1; n <= count; ++n) {
    setLook(n, answeredRight(n) ? CardLook::Right : CardLook::Wrong);
  }
  showQuestion(0);
  selectCard(1);
  showReview(0);
}

// Answers past the card count are dropped, as the card has no place for them.
void Session::reviewHandedIn(bank::DrawResult drawn, const std::vector<AnswerCode>& answers) {
  if (state_ != State::NotStarted || drawn.error) return;
  usePaper(std::move(drawn));
  cardCount_ = bank::cardCountFor(paperSize());
  view_.showCardCount(cardCount_);
  for (std::int32_t n = 1; n <= cardCount_; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    answers_[slot(n)] = i < answers.size() ? answers[i] : 0;
  }
  view_.showScore(scoreLabelText(score()));
  openReview();
}

void Session::newPaper() {
  if (state_ == State::Reviewing) requestPaper();
}

// The cards cleared are those the last paper scored.
void Session::answerAnew(bank::DrawResult drawn) {
  const std::int32_t count = questionCount();
  // The time limit when the new paper names no subject that sets its own.
  examEndTime_ = bank::addSeconds(askedAt_, std::int64_t{bank::subjectRules(std::nullopt).minutes} * 60);
  usePaper(std::move(drawn));
  for (std::int32_t n = 1; n <= count; ++n) {
    answers_[slot(n)] = 0;
    setLook(n, CardLook::Unanswered);
  }
  passOutOfReachTold_ = false;
  view_.showClockRunning(true);
  state_ = State::Answering;
  view_.showLayout(state_);
  showQuestion(0);
  selectCard(1);
  if (observer_) observer_->paperStarted(*this);
}

}  // namespace exam
