#pragma once
// How a Session gets its papers. Drawing one can take seconds (a bank that changed on disk is
// read again), so the session does not wait for it: it asks, and the front end draws the paper
// where it does not hold the candidate up and hands the result to Session::paperDrawn.

namespace exam {

class PaperRequests {
 public:
  virtual ~PaperRequests() = default;
  // The session asks again only once it has been handed the result of this request.
  virtual void requestPaper() = 0;
};

}  // namespace exam
