#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bank/address_sanitizer.h"
#include "bank/import_limits.h"

namespace bank {

class BankImage;

// The names of the tables an import reads, matched as Jet matches names; empty: every table.
// The exam reads only what a paper needs, so that a bank's other tables (pictures, large texts)
// cost it nothing.
using TableList = std::vector<std::string>;

// What one run of the helper may use on a file of a given size.
struct ImportBudget {
  std::uint64_t memoryBytes = 0;  // on top of what the helper holds before it reads
  int cpuSeconds = 0;
  int wallMilliseconds = 0;
};

// How many times longer the helper of this build takes over a large bank than a release build's:
// AddressSanitizer makes libmdb's reading about ten times slower.
#ifdef THEORY_ADDRESS_SANITIZER
inline constexpr std::uint64_t kHelperSlowdown = 5;
#else
inline constexpr std::uint64_t kHelperSlowdown = 1;
#endif

// Each budget grows from the base in `limits` with the file's size: 2 s of wall-clock time
// (times kHelperSlowdown) and 32 MiB of memory per MiB of file, up to 20 s (times
// kHelperSlowdown) and 1 GiB, or the base when that is larger.
ImportBudget importBudget(const ImportLimits& limits, std::uint64_t fileSize);

// Runs the import helper on the tables of a bank file and loads its answer. Throws OpenError with
// a description of what went wrong: the helper missing, killed, timed out, failed or malformed.
// Once stopFd is readable, the helper is killed and the import fails.
std::shared_ptr<const BankImage> importBank(const ImportLimits& limits, const std::string& path,
                                            std::uint64_t fileSize, const TableList& tables = {},
                                            int stopFd = -1);

// The helper's path: the configured one, or the one that belongs to the running program.
std::string importHelperPath(const ImportLimits& limits);

// The helper that belongs to a program in programDirectory: "bank-import" beside it, as in the
// build tree and a portable folder, or else where the installation puts it, in
// libexec/theory-exam/ under the program's prefix.
std::string helperOfProgramIn(const std::string& programDirectory);

}  // namespace bank
