#pragma once
// Imported banks kept in memory by path while the file stays the same (same device, inode,
// size and modification time), so that a new paper does not run the import helper again.

#include <map>
#include <memory>
#include <string>

#include "bank/bank_file_check.h"

namespace bank {

class BankImage;

class ImportCache {
 public:
  std::shared_ptr<const BankImage> find(const std::string& path, const FileStamp& stamp) const;
  void store(const std::string& path, const FileStamp& stamp, std::shared_ptr<const BankImage> image);

 private:
  struct Entry {
    FileStamp stamp;
    std::shared_ptr<const BankImage> image;
  };
  std::map<std::string, Entry> entries_;
};

}  // namespace bank
