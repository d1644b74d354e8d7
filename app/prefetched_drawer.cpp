#include "app/prefetched_drawer.h"

#include <utility>

namespace app {

PrefetchedDrawer::PrefetchedDrawer(bank::BankPaperDrawer& drawer, bank::ImportPrefetch prefetch)
    : drawer_(drawer), prefetch_(std::move(prefetch)) {}

// A stopped import ends the wait too; the drawer then reads that it was stopped.
bank::DrawResult PrefetchedDrawer::draw() {
  prefetch_.wait();
  {
    const std::lock_guard lock(handOver_);
    drawer_.usePrefetch(std::move(prefetch_));
  }
  return drawer_.draw();
}

void PrefetchedDrawer::stopDrawing() {
  {
    const std::lock_guard lock(handOver_);
    prefetch_.cancel();
  }
  drawer_.stopDrawing();
}

}  // namespace app
