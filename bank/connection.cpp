/*
 * Opens a bank file into an image without throwing: a password is refused, the file is checked,
 * and an image cached for the same stamp is reused. Otherwise the pending prefetch's import is
 * taken, or the file is imported here and then cached. A failure leaves no image and keeps its
 * text and kind for lastError and lastErrorKind.
 */
#include "bank/bank_errors.h"
#include "bank/bank_file_check.h"
#include "bank/bank_image.h"
#include "bank/bank_import.h"
#include "bank/import_cache.h"
#include "bank/record_set.h"
#include "bank/stop_signal.h"

namespace bank {

Connection::Connection(ImportLimits limits)
    : limits_(std::move(limits)), cache_(std::make_unique<ImportCache>()), stop_(std::make_unique<StopSignal>()) {}

Connection::~Connection() = default;

void Connection::openConnection(const std::string& path, const std::string& password) {
  // Dropping the image first means a failed open leaves the connection closed. The prefetch is
  // moved out so it serves one open at most.
  image_.reset();
  lastError_.clear();
  ImportPrefetch prefetch = std::move(prefetch_);
  // Cleared so an earlier stopImport does not end this import.
  stop_->clear();
  try {
    if (!password.empty())
      throw OpenError(PaperError::Kind::NotAccessFile, "Cannot open '" + path +
                      "': password-protected databases are not supported (the .mdb reader cannot use a database "
                      "password).");
    const FileStamp stamp = checkBankFile(path);
    if (auto cached = cache_->find(path, stamp)) {
      image_ = std::move(cached);
      return;
    }
    auto image = prefetch.take(limits_, path, stamp);
    if (!image) image = importBank(limits_, path, stamp.size, stop_->fd());
    cache_->store(path, stamp, image);
    image_ = std::move(image);
  } catch (const OpenError& e) {
    lastError_ = e.what();
    lastErrorKind_ = e.kind();
  } catch (const std::exception& e) {
    // Whatever else stopped the import (no memory, no thread) left the file unread.
    lastError_ = e.what();
    // Any other failure, such as no memory, is reported as NotFound.
    lastErrorKind_ = PaperError::Kind::NotFound;
  }
}

void Connection::usePrefetch(ImportPrefetch prefetch) { prefetch_ = std::move(prefetch); }

// Raises the signal whose descriptor the running import was given.
void Connection::stopImport() { stop_->raise(); }

bool Connection::isOpen() const { return image_ != nullptr; }

const std::string& Connection::lastError() const { return lastError_; }

PaperError::Kind Connection::lastErrorKind() const { return lastErrorKind_; }

std::shared_ptr<const BankImage> Connection::image() const { return image_; }

}  // namespace bank
