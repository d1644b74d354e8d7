/*
 * Checks the bank file first, then imports it with default ImportLimits and the size that the
 * check measured.
 */
#include "tools/bank_reading.h"

#include "bank/bank_file_check.h"
#include "bank/bank_import.h"

namespace tools {

std::shared_ptr<const bank::BankImage> importBankFile(const std::string& path) {
  const bank::FileStamp stamp = bank::checkBankFile(path);
  return bank::importBank(bank::ImportLimits{}, path, stamp.size);
}

}  // namespace tools
