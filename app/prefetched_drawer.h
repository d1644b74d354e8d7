#pragma once
// The exam window's drawer at start-up: its first draw takes over the import of the bank begun
// before the window existed (bank/import_prefetch.h). That import has a stop of its own, which
// the bank's drawer does not reach once it holds it; so the first draw waits for the import here,
// where stopDrawing still reaches it, and hands it over once it has ended.

#include <mutex>

#include "bank/bank_paper_drawer.h"
#include "bank/import_prefetch.h"

namespace app {

class PrefetchedDrawer final : public bank::PaperDrawer {
 public:
  // `drawer` must outlive this one.
  PrefetchedDrawer(bank::BankPaperDrawer& drawer, bank::ImportPrefetch prefetch);

  bank::DrawResult draw() override;
  void stopDrawing() override;

 private:
  bank::BankPaperDrawer& drawer_;
  std::mutex handOver_;
  bank::ImportPrefetch prefetch_;  // nothing once the first draw has handed it over
};

}  // namespace app
