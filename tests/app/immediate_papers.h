#pragma once
// Hands the session each paper it asks for at once, as the window does once it is drawn.

#include "bank/paper.h"
#include "exam/session.h"

namespace apptest {

class ImmediatePapers final : public exam::PaperRequests {
 public:
  explicit ImmediatePapers(bank::PaperDrawer& drawer) : drawer_(drawer) {}
  void serve(exam::Session& session) { session_ = &session; }
  void requestPaper() override { session_->paperDrawn(drawer_.draw()); }

 private:
  bank::PaperDrawer& drawer_;
  exam::Session* session_ = nullptr;
};

}  // namespace apptest
