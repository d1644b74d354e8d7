/*
 * Records every call a practice session makes on it, as both its view and its observer, so tests
 * can check the latest screen, ticks, feedback and confirm state, and the order of those calls in
 * log. showQuestion starts each question afresh by clearing ticks and feedback, so anything held
 * afterwards belongs to that question. The observer calls collect each judged question id with its
 * outcome, and each id reached.
 */
#pragma once
// A practice view and observer that keep what the practice session told them, and the order of
// the telling.

#include <string>
#include <vector>

#include "practice/practice_session.h"

namespace examtest {

class RecordingPracticeView final : public practice::PracticeView, public practice::PracticeObserver {
 public:
  struct Practised {
    std::int32_t id;
    bool right;
    bool operator==(const Practised&) const = default;
  };

  void showQuestion(const practice::PracticeScreen& s) override {
    log.push_back("question " + std::to_string(s.position));
    screen = s;
    ticks = exam::OptionTicks{};
    feedback.reset();
  }
  void showTicks(const exam::OptionTicks& t) override {
    log.push_back("ticks");
    ticks = t;
  }
  void showFeedback(const practice::PracticeFeedback& f) override {
    log.push_back("feedback");
    feedback = f;
  }
  void showConfirmOffered(bool offered) override {
    log.push_back(offered ? "confirm on" : "confirm off");
    confirmOffered = offered;
  }
  // No log entry here, so log holds only screen calls and reached positions, while answers keeps
  // the judged outcomes apart.
  void practised(const bank::Question& question, bool right) override { answers.push_back({question.id, right}); }
  void reached(practice::PracticeMode mode, std::int32_t position, const bank::Question& question) override {
    log.push_back("reached " + std::to_string(position));
    reachedMode = mode;
    reachedIds.push_back(question.id);
  }

  std::vector<std::string> log;
  practice::PracticeScreen screen;
  exam::OptionTicks ticks;
  std::optional<practice::PracticeFeedback> feedback;
  bool confirmOffered = false;
  std::vector<Practised> answers;
  // Stays InOrder and reachedIds stays empty until reached is first called.
  practice::PracticeMode reachedMode = practice::PracticeMode::InOrder;
  std::vector<std::int32_t> reachedIds;
};

}  // namespace examtest
