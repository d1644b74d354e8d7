// A whole km1 paper sat in the exam session, every answer given and the paper handed in, under
// the mock rules and under the official ones, which count the wrong answers after every answer
// and move. The view shows nothing, so the figure is the session's own work.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "exam/clock.h"
#include "exam/session.h"

namespace {

class StillClock final : public exam::Clock {
 public:
  double now() const override { return 46000.5; }
};

// Answers every question with `proceeds`.
class BlankView final : public exam::ExamView {
 public:
  void showSettings(const bank::Settings&) override {}
  void showMessage(const std::string&, const std::string&) override {}
  bool askToProceed(const std::string&, const std::string&, const std::string&, const std::string&) override {
    return proceeds;
  }
  void showCardCount(std::int32_t) override {}
  void showCardLook(std::int32_t, exam::CardLook) override {}
  void showLayout(exam::State) override {}
  void showClockRunning(bool) override {}
  void showQuestion(const exam::QuestionScreen&) override {}
  void showTicks(const exam::OptionTicks&) override {}
  void showReview(const exam::ReviewScreen&) override {}
  void showScore(const std::string&) override {}
  bool proceeds = false;
};

class NoRequests final : public exam::PaperRequests {
 public:
  void requestPaper() override {}
};

// 40 judgements and 60 single choices, every answer 1.
bank::Paper km1Paper() {
  bank::Paper paper;
  paper.settings.ksmode = "km1";
  paper.settings.subject = bank::Subject::Km1;
  for (std::int32_t n = 1; n <= 100; ++n) {
    bank::Question q;
    q.id = n;
    q.type = n <= 40 ? bank::Judgement : bank::SingleChoice;
    q.title = "题" + std::to_string(n);
    q.items = {"A", "B", "C", "D"};
    q.answer = 1;
    paper.questions.push_back(std::move(q));
  }
  return paper;
}

// Every third answer is wrong, so that under the official rules the box comes up on the way and
// is answered 继续考试; 交卷's question is answered 确定交卷.
void BM_SitKm1Paper(benchmark::State& state) {
  const auto rules = state.range(0) == 0 ? exam::ExamRules::Mock : exam::ExamRules::Official;
  const bank::Paper paper = km1Paper();
  StillClock clock;
  BlankView view;
  NoRequests requests;
  for (auto _ : state) {
    exam::Session session(requests, clock, view, {}, rules);
    session.start();
    session.paperDrawn(bank::DrawResult{paper, {}});
    view.proceeds = false;
    for (std::int32_t n = 1; n <= 100; ++n) session.chooseOption(n % 3 == 0 ? 2 : 1);
    view.proceeds = true;
    session.submit();
    if (session.state() != exam::State::Reviewing) state.SkipWithError("the paper was not handed in");
    benchmark::DoNotOptimize(session.score());
  }
  state.SetLabel(rules == exam::ExamRules::Mock ? "mock rules" : "official rules");
}
BENCHMARK(BM_SitKm1Paper)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
