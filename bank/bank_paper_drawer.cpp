/*
 * Draws a paper by handing drawPaper the bank source, the folder and the seed source. The source
 * is either one the caller shares or one the drawer makes for itself with the given import limits.
 */
#include "bank/bank_paper_drawer.h"

#include <utility>

#include "bank/paper_draw.h"

namespace bank {

BankPaperDrawer::BankPaperDrawer(BankSource& source, std::string bankFolder, SeedSource& seeds)
    : source_(source), bankFolder_(std::move(bankFolder)), seeds_(seeds) {}

// ownSource_ is declared before source_, so it is built first and source_ can bind to it.
BankPaperDrawer::BankPaperDrawer(std::string bankFolder, SeedSource& seeds, ImportLimits limits)
    : ownSource_(std::make_unique<BankSource>(std::move(limits))),
      source_(*ownSource_),
      bankFolder_(std::move(bankFolder)),
      seeds_(seeds) {}

DrawResult BankPaperDrawer::draw() { return drawPaper(source_, bankFolder_, seeds_); }

void BankPaperDrawer::stopDrawing() { source_.stop(); }

}  // namespace bank
