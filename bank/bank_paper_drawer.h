#pragma once
// Papers drawn from the bank file data.mdb in one folder.

#include <string>

#include "bank/import_prefetch.h"
#include "bank/paper.h"
#include "bank/record_set.h"

namespace bank {

class SeedSource;

class BankPaperDrawer final : public PaperDrawer {
 public:
  // `seeds` must outlive the drawer.
  BankPaperDrawer(std::string bankFolder, SeedSource& seeds, ImportLimits limits = {});

  // The first draw opens the bank with this import, begun before the drawer existed, when it
  // read the same file under the same limits (see ImportPrefetch).
  void usePrefetch(ImportPrefetch prefetch);

  DrawResult draw() override;
  // Stops the import helper of a draw that has to read the file again (see Connection::stopImport).
  void stopDrawing() override;

 private:
  Connection connection_;
  std::string bankFolder_;
  SeedSource& seeds_;
};

}  // namespace bank
