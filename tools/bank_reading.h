#pragma once
// How the bank keepers' tools read a bank file: through the guarded import helper, as the exam
// program does, so that a damaged file gives a message and never takes the tool down.

#include <memory>
#include <string>

#include "bank/bank_image.h"

namespace tools {

// Throws bank::OpenError with a message that names the file.
std::shared_ptr<const bank::BankImage> importBankFile(const std::string& path);

}  // namespace tools
