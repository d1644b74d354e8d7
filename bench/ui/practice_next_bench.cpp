// The next question in the practice window on a run of 20,000 questions: from the key → to the
// page painted with the question, its place written to a records store that holds 1,000 exams
// and 20,000 book entries (recordsbench::fillStore), as after long use.

#include <benchmark/benchmark.h>

#include <QTest>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "practice/practice_bank.h"
#include "practice/practice_controller.h"
#include "practice/practice_session.h"
#include "records/store.h"
#include "records_fill.h"
#include "recording_desktop.h"
#include "ui/practice_page.h"
#include "ui/practice_window.h"

namespace uibench {
namespace {

// The made-up bank's questions of recordsbench, as practice runs them: judgements then single
// choices.
practice::PracticeBank bigPracticeBank() {
  practice::PracticeBank bank;
  bank.settings.caption = "两万题";
  bank.settings.ksmode = "km1";
  bank.settings.subject = bank::Subject::Km1;
  for (std::int32_t id = 1; id <= recordsbench::kBookEntries; ++id) {
    const recordsbench::QuestionText text = recordsbench::questionText(id);
    bank::Question q;
    q.id = id;
    q.type = id <= recordsbench::kBookEntries / 2 ? 0 : 1;
    q.title = text.title;
    q.items = text.options;
    q.answer = text.answer;
    bank.questions.push_back(std::move(q));
  }
  return bank;
}

void BM_PracticeNextQuestion(benchmark::State& state) {
  recordsbench::TempStore temp;
  const records::BankName name{"km1", "两万题"};
  if (!recordsbench::fillStore(temp.file(), name)) {
    state.SkipWithError("the store was not filled");
    return;
  }
  records::Store store(temp.file());
  uitest::RecordingDesktop desktop;
  practice::PracticeBank bank = bigPracticeBank();
  practice::PracticeController controller(bank.folder, bank.siteBase, &store);
  ui::PracticeWindow window(desktop, controller);
  window.showBank(std::move(bank));
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    state.SkipWithError("no window");
    return;
  }
  window.choose(ui::PracticeWindow::Entry::Random);
  ui::PracticePage& page = window.questionPage();
  std::vector<double> times;
  for (auto _ : state) {
    const std::int32_t before = page.session()->position();
    const auto start = std::chrono::steady_clock::now();
    QTest::keyClick(&page, Qt::Key_Right);
    window.repaint();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (page.session()->position() != before + 1) {
      state.SkipWithError("the key did not move on");
      return;
    }
    state.SetIterationTime(seconds);
    times.push_back(seconds * 1000);
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
}

BENCHMARK(BM_PracticeNextQuestion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace uibench
