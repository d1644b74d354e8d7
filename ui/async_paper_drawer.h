#pragma once
// Draws the papers a session asks for on a thread of its own, so that the window's events go on
// while a bank is read: a draw that has to read the bank file again (it changed on disk since
// the last read) can take seconds. A draw that takes a while shows the reading window, and the
// candidate may close it to give up, which stops the draw.

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <functional>

#include "bank/paper.h"
#include "exam/paper_requests.h"

namespace ui {

class ReadingWindow;

class AsyncPaperDrawer final : public QObject, public exam::PaperRequests {
  Q_OBJECT

 public:
  using Drawn = std::function<void(bank::DrawResult)>;

  // `drawer` must outlive this one; its draw() runs on a thread of its own. Each paper drawn is
  // handed to `drawn` on this object's thread, from its event loop.
  AsyncPaperDrawer(bank::PaperDrawer& drawer, Drawn drawn,
                   std::chrono::milliseconds showAfter = std::chrono::milliseconds(500));
  // Stops a draw under way and waits for it to end, which a stopped draw does soon.
  ~AsyncPaperDrawer() override;

  // A draw the candidate gave up comes back as a PaperError of kind Stopped, even when the
  // paper arrived just as the reading window closed: the candidate asked for none.
  void requestPaper() override;

 private:
  void showReadingWindow();
  void giveUp();
  void finish();

  static constexpr int kStopRepeatMs = 20;

  bank::PaperDrawer& drawer_;
  Drawn drawn_;
  // Of its own, so that no other work queued on Qt's shared pool holds a draw up.
  QThreadPool pool_;
  QFutureWatcher<bank::DrawResult> watcher_;
  QTimer showTimer_;
  QPointer<ReadingWindow> readingWindow_;
  bool drawing_ = false;
  bool givenUp_ = false;
};

}  // namespace ui
