#pragma once
// Computes the knowledge report (practice/knowledge_report.h) on a thread of its own: the model
// of the candidate on a large bank with a long history would hold the window up. The records
// are read on the caller's thread, into the request; only the report's result comes back, on
// this object's thread, and only the last one asked for.

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>

#include "practice/knowledge_request.h"

namespace ui {

class KnowledgeFeed final : public QObject {
  Q_OBJECT

 public:
  explicit KnowledgeFeed(QObject* parent = nullptr);
  // Waits for a report under way: it reads nothing but its own request.
  ~KnowledgeFeed() override;

  // A report asked for before the last one came replaces it.
  void request(practice::KnowledgeRequest request);
  // Whether a report is being computed.
  bool busy() const { return watcher_.isRunning(); }

 signals:
  void reported(const practice::KnowledgeReport& report);

 private:
  QThreadPool pool_;
  QFutureWatcher<practice::KnowledgeReport> watcher_;
};

}  // namespace ui
