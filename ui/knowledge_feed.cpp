/*
 * Runs each report on a one-thread pool and emits its result when the watcher finishes; a new
 * future replaces the watched one, so only the latest request reports.
 */
#include "ui/knowledge_feed.h"

#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace ui {

KnowledgeFeed::KnowledgeFeed(QObject* parent) : QObject(parent) {
  pool_.setMaxThreadCount(1);
  connect(&watcher_, &QFutureWatcher<practice::KnowledgeReport>::finished, this, [this] {
    if (!watcher_.isCanceled()) emit reported(watcher_.result());
  });
}

KnowledgeFeed::~KnowledgeFeed() { pool_.waitForDone(); }

void KnowledgeFeed::request(practice::KnowledgeRequest request) {
  watcher_.setFuture(QtConcurrent::run(&pool_, [request = std::move(request)] { return practice::knowledgeReport(request); }));
}

}  // namespace ui
