/*
 * Runs one bank import on a background thread and hands its result over once. Run starts the
 * thread from its constructor. The thread checks the file, records its stamp, and imports, keeping
 * either the image or the exception. It then sets done_ under the mutex for wait. take moves the
 * Run out, so a later take finds nothing, and it joins before reading any result.
 */
#include "bank/import_prefetch.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "bank/bank_file_check.h"
#include "bank/bank_import.h"
#include "bank/record_set.h"
#include "bank/stop_signal.h"

namespace bank {

class ImportPrefetch::Run {
 public:
  Run(ImportLimits limits, std::string path)
      : limits_(std::move(limits)), path_(std::move(path)), thread_([this] { import(); }) {}
  // A thread not yet joined is told to stop before the join, so destroying a Run does not wait out
  // a whole import.
  ~Run() {
    if (thread_.joinable()) {
      stop();
      thread_.join();
    }
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  void stop() { stop_.raise(); }

  void wait() const {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return done_; });
  }

  bool imports(const ImportLimits& limits, const std::string& path) const {
    return limits_ == limits && path_ == path;
  }

  std::shared_ptr<const BankImage> result(const FileStamp& stamp) {
    // The join makes stamp_, image_ and failure_, which the thread writes without the mutex,
    // visible here.
    thread_.join();
    // The stamp is checked before failure_, so the failure of a file that has since changed is
    // dropped, not rethrown.
    if (!stamp_ || !(*stamp_ == stamp)) return nullptr;
    if (failure_) std::rethrow_exception(failure_);
    return image_;
  }

 private:
  // A file that fails the checks leaves no stamp: openConnection checks it again itself.
  void import() {
    try {
      const FileStamp stamp = checkBankFile(path_);
      stamp_ = stamp;
      image_ = importBank(limits_, path_, stamp.size, stop_.fd());
    } catch (...) {
      failure_ = std::current_exception();
    }
    const std::lock_guard lock(mutex_);
    done_ = true;
    ended_.notify_all();
  }

  const ImportLimits limits_;
  const std::string path_;
  StopSignal stop_;
  std::optional<FileStamp> stamp_;
  std::shared_ptr<const BankImage> image_;
  std::exception_ptr failure_;
  mutable std::mutex mutex_;
  mutable std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;
};

ImportPrefetch::ImportPrefetch() = default;

// An import that cannot be begun is simply not there: openConnection then runs the helper itself.
ImportPrefetch::ImportPrefetch(ImportLimits limits, std::string path) {
  try {
    run_ = std::make_unique<Run>(std::move(limits), std::move(path));
  } catch (const std::exception&) {
    run_.reset();
  }
}

ImportPrefetch::~ImportPrefetch() = default;

ImportPrefetch::ImportPrefetch(ImportPrefetch&&) noexcept = default;

ImportPrefetch& ImportPrefetch::operator=(ImportPrefetch&&) noexcept = default;

void ImportPrefetch::wait() const {
  if (run_) run_->wait();
}

void ImportPrefetch::cancel() {
  if (run_) run_->stop();
}

std::shared_ptr<const BankImage> ImportPrefetch::take(const ImportLimits& limits, const std::string& path,
                                                      const FileStamp& stamp) {
  const std::unique_ptr<Run> run = std::move(run_);
  if (!run || !run->imports(limits, path)) return nullptr;
  return run->result(stamp);
}

}  // namespace bank
