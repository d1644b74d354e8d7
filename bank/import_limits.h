#pragma once
#include <cstdint>
#include <string>

namespace bank {

// Where the import helper lives and its budgets for an empty file; each budget grows with the
// size of the file it reads (importBudget).
struct ImportLimits {
  std::string helperPath;  // empty: the running program's own (importHelperPath)
  std::uint64_t memoryBytes = 256ull << 20;
  int wallMilliseconds = 1500;

  bool operator==(const ImportLimits&) const = default;
};

}  // namespace bank
