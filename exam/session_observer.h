#pragma once
// What a Session reports to whoever keeps track of the exam beyond the window (the candidate's
// records): each call comes after the Session has done the thing and told its view, so an
// observer changes nothing the candidate sees.

namespace exam {

class Session;

class SessionObserver {
 public:
  virtual ~SessionObserver() = default;
  // A new paper is being answered: at the start, and after 重新出卷.
  virtual void paperStarted(const Session& session) = 0;
  // An answer was stored (and, with 答题后下一题, the next question is on show).
  virtual void answerStored(const Session& session) = 0;
  // The clock ticked while the paper is answered: the time left has moved on. Nothing to do for
  // an observer that does not keep the time.
  virtual void clockTicked(const Session& session) { static_cast<void>(session); }
  // The paper was handed in, scored, and its result box closed; the review is on show.
  virtual void handedIn(const Session& session) = 0;
};

}  // namespace exam
