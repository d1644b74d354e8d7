#pragma once
// Where the program gets its banks. Every import of a bank file goes through one source, which
// keeps each image while its file stays the same (same device, inode, size and modification
// time), so that a new paper does not run the import helper again. An import under way is kept
// the same way, as a future: an import begun early (at start-up, while the window is built) is
// simply the first request, and the open that follows waits for it.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "bank/bank_import.h"
#include "bank/import_limits.h"

namespace bank {

class BankImage;

// The tables the exam reads: config and shiti.
TableList paperTables();

class BankSource {
 public:
  explicit BankSource(ImportLimits limits = {});
  // Stops every import still under way and waits for its thread.
  ~BankSource();
  BankSource(const BankSource&) = delete;
  BankSource& operator=(const BankSource&) = delete;

  // Begins importing the tables of the file on a thread of its own, unless an import of the file
  // as it is now is kept or under way. A file that fails its checks, or a thread that cannot be
  // had, begins nothing: open() then tells why, or imports itself.
  void prefetch(const std::string& path, const TableList& tables = {});
  // Blocks until no import of the file that has begun is under way.
  void wait(const std::string& path) const;
  // The image of the tables of the file as it is now: the one kept, the one under way, or a new
  // import on the calling thread. Throws OpenError (or std::bad_alloc, std::system_error) with
  // what went wrong; a failed import is not kept, so the next open tries again.
  std::shared_ptr<const BankImage> open(const std::string& path, const TableList& tables = {});
  // Safe from any thread: kills the helper of every import under way, whose opens then fail
  // with PaperError::Kind::Stopped. Imports that begin later are not affected.
  void stop();

 private:
  struct Entry;
  using Key = std::pair<std::string, TableList>;

  // Puts `entry` in the place of the key's; the one it replaces is stopped and waited for.
  std::shared_ptr<Entry> begin(const Key& key, std::shared_ptr<Entry>&& entry);

  const ImportLimits limits_;
  mutable std::mutex mutex_;
  std::map<Key, std::shared_ptr<Entry>> entries_;
};

}  // namespace bank
