#pragma once
// Writes what the exam session reports into the candidate's records: the paper being answered
// (on every answer, and as its time runs, often enough that a killed run's paper comes back with
// at most kTimeGivenBack seconds more than it had), the paper handed in with its wrong
// questions for the book, and the end of a paper the candidate closed. It also finds the paper
// a killed run left behind and gives it back to the session. A store that fails says so in its
// notice; the recorder hands that to `tell` only at moments when the exam is not being answered
// (after the result box), so a failure never interrupts a paper.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "practice/record_keys.h"
#include "exam/session.h"
#include "records/store.h"

namespace app {

// "上次的考试没有交卷（已答N题，剩余mm:ss）。是否继续？" for the paper saved; time that had run out
// shows as 00:00.
std::string resumeQuestion(const records::PaperInProgress& saved);

class ExamRecorder final : public exam::SessionObserver {
 public:
  // The most a paper offered back may have been saved before its run ended, in the seconds its
  // clock shows.
  static constexpr std::int64_t kTimeGivenBack = 5;

  using Tell = std::function<void(const std::string& notice)>;
  ExamRecorder(records::Store& store, Tell tell, std::function<std::int64_t()> now = practice::unixNow);

  // Called once, when the run's first paper has started: the moment to offer a killed run's
  // paper on the same bank, which only the paper names. That paper is not saved until
  // offerAnswered() (or adopt()): a run killed while the offer is open must leave the paper with
  // the candidate's answers as the one offered, not a blank one.
  void onFirstPaper(std::function<void()> firstPaper) { firstPaper_ = std::move(firstPaper); }
  // Called once a handed-in paper is on record, for whatever shows the history.
  void onRecorded(std::function<void()> recorded) { recorded_ = std::move(recorded); }
  // The offer is answered, or there was none to make: the paper on show is saved from now on.
  void offerAnswered(const exam::Session& session);

  void paperStarted(const exam::Session& session) override;
  void answerStored(const exam::Session& session) override;
  void clockTicked(const exam::Session& session) override;
  void handedIn(const exam::Session& session) override;

  // Saves the paper being answered, as the answers do; nothing outside answering.
  void save(const exam::Session& session);
  // The candidate closed the window: the paper is abandoned and never offered.
  void closedByCandidate();
  // Tells the store's notice, if it has one.
  void tellNotice();

  // The paper a run that ended without closing left on the bank of the session's paper.
  std::optional<records::PaperInProgress> unfinished(const exam::Session& session);
  // What the session needs to answer on `saved`, when `drawn` (its questions read again from the
  // bank) holds the same questions in the same order; none when the bank has changed or lost any.
  static std::optional<exam::Resumption> resumption(const records::PaperInProgress& saved, const bank::Paper& drawn);
  // The session now answers `saved`: it is saved under its own id from now on (the offer is
  // answered).
  void adopt(const records::PaperInProgress& saved, const exam::Session& session);
  // `saved` will not be answered on.
  void discard(const records::PaperInProgress& saved);

 private:
  records::Store& store_;
  Tell tell_;
  std::function<std::int64_t()> now_;
  std::function<void()> firstPaper_;
  std::function<void()> recorded_;
  std::int64_t paperId_ = 0;  // the paper being answered, once saved
  std::int64_t savedSecondsLeft_ = 0;  // its time left as last saved
  bool offerOpen_ = false;    // the first paper waits for the answer to the offer
};

}  // namespace app
