#include "ui/async_paper_drawer.h"

#include <QApplication>
#include <QtConcurrent/QtConcurrentRun>
#include <cassert>
#include <utility>

#include "ui/reading_window.h"

namespace ui {

AsyncPaperDrawer::AsyncPaperDrawer(bank::PaperDrawer& drawer, Drawn drawn, std::chrono::milliseconds showAfter)
    : drawer_(drawer), drawn_(std::move(drawn)) {
  pool_.setMaxThreadCount(1);
  showTimer_.setSingleShot(true);
  showTimer_.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire a little early
  showTimer_.setInterval(showAfter);
  connect(&showTimer_, &QTimer::timeout, this, &AsyncPaperDrawer::showReadingWindow);
  connect(&watcher_, &QFutureWatcherBase::finished, this, &AsyncPaperDrawer::finish);
}

// A stop reaches only the reading under way: a draw whose thread had not yet begun its import
// when the window closed would otherwise read the whole bank before the program could end. So
// the stop is sent again until the draw is over.
AsyncPaperDrawer::~AsyncPaperDrawer() {
  if (drawing_) {
    do {
      drawer_.stopDrawing();
    } while (!pool_.waitForDone(kStopRepeatMs));
  }
  watcher_.waitForFinished();
  delete readingWindow_;
}

// A draw tells its failures in its result; an exception out of it is a fault that ends the
// program where it was thrown, not a session left waiting for a paper that never comes.
void AsyncPaperDrawer::requestPaper() {
  assert(!drawing_);
  drawing_ = true;
  givenUp_ = false;
  watcher_.setFuture(QtConcurrent::run(&pool_, [this]() noexcept { return drawer_.draw(); }));
  showTimer_.start();
}

// Over the active window (the exam window for a new paper, none at start-up), whose input it
// keeps away while it shows; until then the session itself refuses that input.
void AsyncPaperDrawer::showReadingWindow() {
  readingWindow_ = new ReadingWindow(QApplication::activeWindow());
  connect(readingWindow_, &QDialog::rejected, this, &AsyncPaperDrawer::giveUp);
  readingWindow_->show();
}

void AsyncPaperDrawer::giveUp() {
  givenUp_ = true;
  drawer_.stopDrawing();
}

void AsyncPaperDrawer::finish() {
  showTimer_.stop();
  delete readingWindow_;
  bank::DrawResult drawn = watcher_.result();
  drawing_ = false;
  if (givenUp_) {
    drawn = bank::DrawResult{{},
                             bank::PaperError{bank::PaperError::Kind::Stopped, drawn.error ? drawn.error->file : std::string(),
                                              "The candidate stopped the reading of the bank."}};
  }
  drawn_(std::move(drawn));
}

}  // namespace ui
