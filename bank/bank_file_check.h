#pragma once
// Cheap checks of a bank file before any helper runs, and the stamp that tells whether an
// imported copy is still current.

#include <cstdint>
#include <string>

namespace bank {

struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNanoseconds = 0;

  bool operator==(const FileStamp&) const = default;
};

// Throws OpenError unless the path names a regular file whose size and first page look like a
// Jet 3 or Jet 4 database.
FileStamp checkBankFile(const std::string& path);

}  // namespace bank
