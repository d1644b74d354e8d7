/*
 * Stands in for the exam view in tests. Each call appends one entry to `log`, in call order, and
 * stores the latest value it was given in a public field, so a test can check both the order of
 * the telling and the final state. askToProceed takes its replies from the `answers` queue the
 * test fills beforehand. The duringQuestion and duringMessage hooks run while a box is open, so a
 * test can inspect the session before that box returns.
 */
#pragma once
// A view that keeps what the session told it last, and the order of the telling.

#include <functional>
#include <string>
#include <vector>

#include "exam/session.h"

namespace examtest {

class RecordingView final : public exam::ExamView {
 public:
  struct Message {
    std::string text;
    std::string caption;
  };

  void showSettings(const bank::Settings& s) override {
    log.push_back("settings");
    settings.push_back(s);
  }
  void showMessage(const std::string& text, const std::string& caption) override {
    log.push_back("message");
    messages.push_back({text, caption});
    // The hook runs before showMessage returns, so it sees the session exactly as it stands while
    // the box is still open.
    if (duringMessage) duringMessage();
  }
  // Answers with the front of `answers` (false once they are used up), and remembers the box.
  bool askToProceed(const std::string& text, const std::string& caption, const std::string& stay,
                    const std::string& proceed) override {
    log.push_back("ask");
    questions.push_back({text, caption, stay, proceed});
    if (duringQuestion) duringQuestion();
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  void showCardCount(std::int32_t count) override {
    log.push_back("cards " + std::to_string(count));
    cardCount = count;
  }
  void showCardLook(std::int32_t number, exam::CardLook) override {
    log.push_back("card " + std::to_string(number));
  }
  void showLayout(exam::State state) override {
    log.push_back("layout");
    layout = state;
  }
  void showClockRunning(bool running) override {
    log.push_back(running ? "clock on" : "clock off");
    clockRunning = running;
  }
  void showQuestion(const exam::QuestionScreen& screen) override {
    log.push_back("question " + std::to_string(screen.number));
    question = screen;
    // A new question resets the recorded ticks. Any ticks seen after this line therefore come only
    // from a later showTicks.
    ticks = exam::OptionTicks{};
  }
  void showTicks(const exam::OptionTicks& t) override {
    log.push_back("ticks");
    ticks = t;
  }
  void showReview(const exam::ReviewScreen& r) override {
    log.push_back("review");
    review = r;
  }
  void showScore(const std::string& label) override {
    log.push_back("score");
    score = label;
  }

  std::vector<std::string> log;
  std::vector<bank::Settings> settings;
  std::vector<Message> messages;
  struct Question {
    std::string text;
    std::string caption;
    std::string stay;
    std::string proceed;
  };
  std::vector<Question> questions;
  // Each askToProceed call consumes one reply from the front of this queue.
  std::vector<bool> answers;
  // Runs after the box is recorded and before its reply is taken from `answers`.
  std::function<void()> duringQuestion;
  std::function<void()> duringMessage;
  std::int32_t cardCount = 0;
  exam::State layout = exam::State::NotStarted;
  bool clockRunning = false;
  exam::QuestionScreen question;
  exam::OptionTicks ticks;
  exam::ReviewScreen review;
  std::string score;
};

}  // namespace examtest
