#pragma once
// An import of a bank begun before anyone opens it, so that the helper reads the file while the
// program is still setting up its window. Handed to a Connection, it stands in for the import
// of its next openConnection when that opens the same path under the same limits and the file
// has not changed since; otherwise it is dropped and the connection imports as it always does.

#include <memory>
#include <string>

namespace bank {

class BankImage;
struct FileStamp;
struct ImportLimits;

class ImportPrefetch {
 public:
  ImportPrefetch();  // nothing begun
  // Checks the file and runs the import helper on a thread of its own; when no thread can be
  // had, nothing is begun.
  ImportPrefetch(ImportLimits limits, std::string path);
  // An import still under way is stopped: its helper is killed and its thread joined.
  ~ImportPrefetch();
  ImportPrefetch(ImportPrefetch&&) noexcept;
  ImportPrefetch& operator=(ImportPrefetch&&) noexcept;

  // Blocks until the import has ended (at once when nothing was begun).
  void wait() const;
  // Kills the helper of an import still under way: take then throws that it was stopped.
  void cancel();

  // Gives up the import, waiting for it to end when it read `path` under `limits`. When the file
  // still had `stamp` then, returns its image or throws its failure, exactly as importBank
  // would have; returns nullptr when there is nothing to use.
  std::shared_ptr<const BankImage> take(const ImportLimits& limits, const std::string& path,
                                        const FileStamp& stamp);

 private:
  class Run;
  std::unique_ptr<Run> run_;
};

}  // namespace bank
