/*
 * Connects the exam session to records::Store. As a SessionObserver it saves the paper in progress
 * when a paper starts, on each answer and as the clock runs, and it records the exam when it is
 * handed in. paperId_ holds the id that savePaper returned, which is passed back on later saves
 * and used to clear the paper on close or adoption. The first paper start is held back:
 * firstPaper_ runs once and sets offerOpen_, which blocks every save until offerAnswered() or
 * adopt().
 */
#include "app/exam_recorder.h"

#include <algorithm>
#include <utility>

#include "app/recorded_paper.h"
#include "bank/subject_rules.h"
#include "exam/countdown_text.h"
#include "exam/texts.h"

namespace app {
namespace {

std::optional<records::BankName> bankOf(const exam::Session& session) {
  const bank::Settings& settings = session.paper().settings;
  // With no subject or no questions the bank cannot be named, and nothing is saved or recorded.
  if (!settings.subject || session.paper().questions.empty()) return std::nullopt;
  return practice::bankName(settings);
}

records::Seeds seedsOf(const bank::Paper& paper) {
  return {paper.seeds.first, paper.seeds.second, paper.seeds.third};
}

}  // namespace

std::string resumeQuestion(const records::PaperInProgress& saved) {
  // An answer of 0 means the question was not answered, so only non-zero entries are counted.
  const auto answered = std::count_if(saved.answers.begin(), saved.answers.end(), [](std::int32_t a) { return a != 0; });
  return "上次的考试没有交卷（已答" + std::to_string(answered) + "题，剩余" + exam::paddedMinutesSeconds(saved.secondsLeft) +
         "）。是否继续？";
}

ExamRecorder::ExamRecorder(records::Store& store, Tell tell, std::function<std::int64_t()> now)
    : store_(store), tell_(std::move(tell)), now_(std::move(now)) {}

void ExamRecorder::paperStarted(const exam::Session& session) {
  // A new paper forgets the previous paper's id, so the next save makes a new record instead of
  // writing over the old one.
  paperId_ = 0;
  if (!firstPaper_) return save(session);
  offerOpen_ = true;
  // std::exchange empties firstPaper_ before calling it, so the callback runs only once, even if
  // it starts another paper.
  std::exchange(firstPaper_, {})();
}

void ExamRecorder::offerAnswered(const exam::Session& session) {
  offerOpen_ = false;
  save(session);
}

void ExamRecorder::answerStored(const exam::Session& session) { save(session); }

// A tick can come late, and the clock's seconds turn over between a save and the next tick: the
// save comes a second before the time left has fallen by the most that may be given back.
void ExamRecorder::clockTicked(const exam::Session& session) {
  const std::int64_t left = session.secondsLeft().value_or(0);
  // With kTimeGivenBack at 5, a paper saved with 600 seconds left is saved again once 596 or fewer
  // are left. That is every 4 seconds, which keeps the loss under 5 even if a tick comes late.
  if (savedSecondsLeft_ - left >= kTimeGivenBack - 1) save(session);
}

void ExamRecorder::save(const exam::Session& session) {
  const auto bank = bankOf(session);
  if (!bank || offerOpen_ || session.state() != exam::State::Answering) return;
  records::PaperInProgress paper;
  paper.id = paperId_;
  paper.savedAt = now_();
  paper.seeds = seedsOf(session.paper());
  for (const bank::Question& q : session.paper().questions) paper.questions.push_back(practice::recordKey(q));
  // Cards are numbered from 1, so index k of answers and looks belongs to card k+1.
  for (std::int32_t n = 1; n <= session.cardCount(); ++n) {
    paper.answers.push_back(session.answer(n));
    paper.looks.push_back(static_cast<std::int32_t>(session.cardLook(n)));
  }
  paper.current = session.currentQuestion();
  paper.secondsLeft = session.secondsLeft().value_or(0);
  paperId_ = store_.savePaper(*bank, paper);
  savedSecondsLeft_ = paper.secondsLeft;
}

void ExamRecorder::handedIn(const exam::Session& session) {
  const auto bank = bankOf(session);
  if (!bank) return;
  records::ExamRecord exam;
  exam.handedInAt = now_();
  exam.seeds = seedsOf(session.paper());
  std::int32_t number = 0;
  for (const bank::Question& q : session.paper().questions) {
    ++number;
    exam.questions.push_back({q.id, practice::fingerprintOf(q), session.answer(number), session.answeredRight(number)});
  }
  exam.score = session.score();
  exam.passed = exam.score >= exam::kPassMark;
  const std::int64_t limit = std::int64_t{bank::subjectRules(session.paper().settings.subject).minutes} * 60;
  // If minutes were 45, limit would be 2700; with 600 seconds left, 2100 are recorded as used. A
  // session with no clock records 0 seconds used.
  exam.secondsUsed = limit - session.secondsLeft().value_or(limit);
  store_.recordExam(*bank, exam, paperId_);
  // Reset so that a later closedByCandidate() does not clear the paper that has just been handed
  // in.
  paperId_ = 0;
  tellNotice();
  if (recorded_) recorded_();
}

void ExamRecorder::closedByCandidate() {
  if (paperId_ != 0) store_.clearPaper(paperId_);
  paperId_ = 0;
}

void ExamRecorder::tellNotice() {
  if (const std::string notice = store_.takeNotice(); !notice.empty()) tell_(notice);
}

std::optional<records::PaperInProgress> ExamRecorder::unfinished(const exam::Session& session) {
  const auto bank = bankOf(session);
  if (!bank) return std::nullopt;
  return store_.unfinishedPaper(*bank);
}

std::optional<exam::Resumption> ExamRecorder::resumption(const records::PaperInProgress& saved, const bank::Paper& drawn) {
  if (!holdsAsRecorded(drawn, saved.questions) || saved.answers.size() != saved.looks.size()) return std::nullopt;
  exam::Resumption resumption;
  resumption.answers.assign(saved.answers.begin(), saved.answers.end());
  for (const std::int32_t look : saved.looks) {
    // A stored look outside 0..Wrong cannot be cast back to CardLook, so it falls back to
    // Template.
    const bool known = look >= 0 && look <= static_cast<std::int32_t>(exam::CardLook::Wrong);
    resumption.looks.push_back(known ? static_cast<exam::CardLook>(look) : exam::CardLook::Template);
  }
  resumption.current = saved.current;
  resumption.secondsLeft = saved.secondsLeft;
  return resumption;
}

void ExamRecorder::adopt(const records::PaperInProgress& saved, const exam::Session& session) {
  // Any other paper already saved under paperId_ is cleared, so only the adopted paper stays in
  // progress.
  if (paperId_ != 0 && paperId_ != saved.id) store_.clearPaper(paperId_);
  paperId_ = saved.id;
  offerAnswered(session);
}

void ExamRecorder::discard(const records::PaperInProgress& saved) { store_.clearPaper(saved.id); }

}  // namespace app
