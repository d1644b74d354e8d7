#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "bank/record_set.h"

namespace bank {

// Runs the import helper on a bank file and loads its answer. Throws OpenError with a
// description of what went wrong: the helper missing, killed, timed out, failed or malformed.
// Once stopFd is readable, the helper is killed and the import fails.
std::shared_ptr<const BankImage> importBank(const ImportLimits& limits, const std::string& path,
                                            std::uint64_t fileSize, int stopFd = -1);

// The helper's path: the configured one, or the one that belongs to the running program.
std::string importHelperPath(const ImportLimits& limits);

// The helper that belongs to a program in programDirectory: "bank-import" beside it, as in the
// build tree and a portable folder, or else where the installation puts it, in
// libexec/theory-exam/ under the program's prefix.
std::string helperOfProgramIn(const std::string& programDirectory);

}  // namespace bank
