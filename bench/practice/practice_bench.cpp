// What practice costs on a 20,000-question subject: moving to the next question (the model alone,
// and with its place written to a real records file as the program does), and the start page's
// figures from a records file that holds 20,000 practised questions, 20,000 in the book and
// 1,000 exams, alone and after each answer, as the window shows them.

#include <benchmark/benchmark.h>

#include <vector>

#include "practice/practice_overview.h"
#include "practice/practice_recorder.h"
#include "practice/practice_session.h"
#include "records_fill.h"

namespace {

using recordsbench::TempStore;

const records::BankName kBank{"km1", "科目一模拟考试"};

// The questions of records_fill's made-up bank, so that its records match them.
std::vector<bank::Question> subject() {
  std::vector<bank::Question> questions;
  for (std::int32_t id = 1; id <= recordsbench::kBookEntries; ++id) {
    recordsbench::QuestionText text = recordsbench::questionText(id);
    bank::Question q;
    q.id = id;
    q.type = bank::SingleChoice;
    q.title = std::move(text.title);
    q.items = std::move(text.options);
    q.answer = text.answer;
    q.chapter = "第" + std::to_string(id % 7 + 1) + "章";
    questions.push_back(std::move(q));
  }
  return questions;
}

// Keeps what a window would keep of each question: its screen and the feedback.
class KeepingView final : public practice::PracticeView {
 public:
  void showQuestion(const practice::PracticeScreen& screen) override { screen_ = screen; }
  void showTicks(const exam::OptionTicks& ticks) override { ticks_ = ticks; }
  void showFeedback(const practice::PracticeFeedback& feedback) override { feedback_ = feedback; }
  void showConfirmOffered(bool offered) override { offered_ = offered; }

 private:
  practice::PracticeScreen screen_;
  exam::OptionTicks ticks_;
  practice::PracticeFeedback feedback_;
  bool offered_ = false;
};

void moveOn(practice::PracticeSession& session) {
  if (session.position() == session.count()) {
    session.first();
  } else {
    session.next();
  }
}

void practiceNext(benchmark::State& state) {
  KeepingView view;
  practice::PracticeSession session(subject(), view, {});
  session.start();
  for (auto _ : state) moveOn(session);
}
BENCHMARK(practiceNext)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void practiceNextRecorded(benchmark::State& state) {
  TempStore temp;
  if (!recordsbench::fillStore(temp.file(), kBank)) state.SkipWithError("not filled");
  records::Store store(temp.file());
  practice::PracticeRecorder recorder(store, kBank, practice::placeName(practice::PracticeMode::InOrder));
  KeepingView view;
  practice::PracticeSession session(subject(), view, {});
  session.observe(recorder);
  session.start();
  for (auto _ : state) moveOn(session);
  if (store.mode() != records::Store::Mode::Writable) state.SkipWithError("the store stopped");
}
BENCHMARK(practiceNextRecorded)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void practiceOverview(benchmark::State& state) {
  TempStore temp;
  if (!recordsbench::fillStore(temp.file(), kBank)) state.SkipWithError("not filled");
  records::Store store(temp.file());
  const std::vector<bank::Question> questions = subject();
  for (auto _ : state) {
    const practice::PracticeOverview overview = practice::practiceOverview(questions, &store, kBank);
    if (overview.all.practised != recordsbench::kBookEntries) state.SkipWithError("the records do not match");
    benchmark::DoNotOptimize(overview);
  }
}
BENCHMARK(practiceOverview)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// What the window pays for each answer in practice: the answer written, then the figures read
// again for the list and the start page, on a records file that grows with the answers.
void practiceAnswerWithFigures(benchmark::State& state) {
  TempStore temp;
  if (!recordsbench::fillStore(temp.file(), kBank)) state.SkipWithError("not filled");
  records::Store store(temp.file());
  const std::vector<bank::Question> questions = subject();
  practice::PracticeRecorder recorder(store, kBank, "");
  std::size_t next = 0;
  for (auto _ : state) {
    const bool right = next % 3 != 0;
    recorder.practised(questions[next++ % questions.size()], right);
    benchmark::DoNotOptimize(practice::practiceOverview(questions, &store, kBank));
  }
  if (store.mode() != records::Store::Mode::Writable) state.SkipWithError("the store stopped");
}
BENCHMARK(practiceAnswerWithFigures)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
