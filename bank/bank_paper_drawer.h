#pragma once
// Papers drawn from the bank file data.mdb in one folder.

#include <memory>
#include <string>

#include "bank/bank_source.h"
#include "bank/paper.h"

namespace bank {

class SeedSource;

class BankPaperDrawer final : public PaperDrawer {
 public:
  // Draws through `source`, which may already hold or be importing the bank (see
  // BankSource::prefetch). `source` and `seeds` must outlive the drawer.
  BankPaperDrawer(BankSource& source, std::string bankFolder, SeedSource& seeds);
  // Draws through a source of its own.
  BankPaperDrawer(std::string bankFolder, SeedSource& seeds, ImportLimits limits = {});

  DrawResult draw() override;
  // Stops the import helper of a draw that has to read the file again (see BankSource::stop).
  void stopDrawing() override;

 private:
  std::unique_ptr<BankSource> ownSource_;
  BankSource& source_;
  std::string bankFolder_;
  SeedSource& seeds_;
};

}  // namespace bank
