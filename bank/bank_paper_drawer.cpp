#include "bank/bank_paper_drawer.h"

#include <utility>

#include "bank/paper_draw.h"

namespace bank {

BankPaperDrawer::BankPaperDrawer(std::string bankFolder, SeedSource& seeds, ImportLimits limits)
    : connection_(std::move(limits)), bankFolder_(std::move(bankFolder)), seeds_(seeds) {}

void BankPaperDrawer::usePrefetch(ImportPrefetch prefetch) { connection_.usePrefetch(std::move(prefetch)); }

DrawResult BankPaperDrawer::draw() { return buildPaper(connection_, bankFolder_, seeds_); }

void BankPaperDrawer::stopDrawing() { connection_.stopImport(); }

}  // namespace bank
