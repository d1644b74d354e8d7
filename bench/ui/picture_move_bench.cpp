// A move to a question with a 1 MB JPEG: from the click on its card to the window painted with
// the question's picture. Every question has a picture file of its own, so a picture is at hand
// only when the window decoded it ahead of need or showed it before.

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "bank/bank_paper_drawer.h"
#include "bank/paper_seed.h"
#include "bank_fixture.h"
#include "drawn_paper.h"
#include "fake_clock.h"
#include "recording_desktop.h"
#include "test_images.h"
#include "ui/exam_window.h"
#include "ui/picture_box.h"
#include "ui/picture_loader.h"
#include "window_controls.h"

namespace uibench {
namespace {

void writeFile(const std::string& path, const QByteArray& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

double median(std::vector<double> times) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// A km1 bank whose 100 questions each show a 1 MB JPEG of their own, and the exam window on it.
class PictureExam {
 public:
  PictureExam() {
    auto shiti = testbank::questions(0, 1, 40);
    const auto single = testbank::questions(1, 101, 60, 2);
    shiti.insert(shiti.end(), single.begin(), single.end());
    for (auto& q : shiti) q.picture = (std::string("q") += std::to_string(q.id)) += ".jpg";
    bank_.build({"km1", "2024-01-01", "大图"}, shiti);
    std::filesystem::create_directories(bank_.folder() + "/picture");
    jpeg_ = uitest::noisyJpeg(1024, 768, 1 << 20);
    const QByteArray other = uitest::noisyJpeg(1000, 760, 1 << 20);
    for (const auto& q : shiti) {
      writeFile(bank_.folder() + "/picture/" + q.picture, q.id % 2 == 0 ? other : jpeg_);
    }
    drawer_ = std::make_unique<bank::BankPaperDrawer>(bank_.folder(), seeds_);
    window_ = std::make_unique<ui::ExamWindow>(desktop_, *drawer_, clock_, bank_.folder());
    window_->open();
  }

  bool exposed() { return uitest::waitForPaper(*window_) && QTest::qWaitForWindowExposed(window_.get()); }
  qsizetype jpegBytes() const { return jpeg_.size(); }

  // The pictures the window asked for are decoded: the candidate reads the question a while.
  // False when the loader is still busy after a minute.
  bool settle() {
    auto* loader = window_->findChild<ui::PictureLoader*>();
    return QTest::qWaitFor([loader] { return loader->idle(); }, 60000);
  }

  // Milliseconds from the click on card n to the window painted, first as the click leaves it,
  // then with the picture.
  std::pair<double, double> move(std::int32_t n) {
    auto* box = window_->findChild<ui::PictureBox*>();
    QWidget* card = uitest::control<QWidget>(*window_, uitest::numbered("card", n));
    const auto start = std::chrono::steady_clock::now();
    const auto since = [start] {
      const auto elapsed = std::chrono::steady_clock::now() - start;
      return std::chrono::duration<double, std::milli>(elapsed).count();
    };
    QTest::mouseClick(card, Qt::LeftButton);
    window_->repaint();
    const double painted = since();
    if (!box->hasImage()) {
      QEventLoop decoding;
      QObject::connect(window_->findChild<ui::PictureLoader*>(), &ui::PictureLoader::pictureReady,
                       &decoding, &QEventLoop::quit);
      decoding.exec();
      window_->repaint();
    }
    return {painted, since()};
  }

 private:
  testbank::TempBank bank_;
  QByteArray jpeg_;
  uitest::RecordingDesktop desktop_;
  examtest::FakeClock clock_;
  bank::FixedSeedSource seeds_{{0.25, 0.5, 0.75}};
  std::unique_ptr<bank::BankPaperDrawer> drawer_;
  std::unique_ptr<ui::ExamWindow> window_;
};

// To the next question, as a candidate moves on after reading one: its picture was decoded
// while the candidate read.
void BM_MoveToQuestionWith1MBJpeg(benchmark::State& state) {
  PictureExam exam;
  if (!exam.exposed()) {
    state.SkipWithError("the window was not exposed");
    return;
  }
  std::vector<double> times;
  std::int32_t next = 2;
  for (auto _ : state) {
    if (!exam.settle()) {
      state.SkipWithError("the pictures were never decoded");
      return;
    }
    const double ms = exam.move(next).second;
    state.SetIterationTime(ms / 1000);
    times.push_back(ms);
    next = next % 100 + 1;
  }
  state.counters["median_ms"] = median(times);
  state.counters["jpeg_bytes"] = static_cast<double>(exam.jpegBytes());
}

// To a card three questions on, whose picture was neither shown nor decoded ahead: the window
// paints at once without it, and the picture follows once decoded.
void BM_JumpToQuestionWith1MBJpegNotDecodedAhead(benchmark::State& state) {
  PictureExam exam;
  if (!exam.exposed()) {
    state.SkipWithError("the window was not exposed");
    return;
  }
  std::vector<double> painted;
  std::vector<double> pictured;
  std::int32_t next = 4;
  for (auto _ : state) {
    if (!exam.settle()) {
      state.SkipWithError("the pictures were never decoded");
      return;
    }
    const auto [window, picture] = exam.move(next);
    state.SetIterationTime(picture / 1000);
    painted.push_back(window);
    pictured.push_back(picture);
    next += 3;
  }
  state.counters["window_median_ms"] = median(painted);
  state.counters["picture_median_ms"] = median(pictured);
}

BENCHMARK(BM_MoveToQuestionWith1MBJpeg)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
// Cards 4, 7, ... 97: no card is beside one shown before.
BENCHMARK(BM_JumpToQuestionWith1MBJpegNotDecodedAhead)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(32);

}  // namespace
}  // namespace uibench
