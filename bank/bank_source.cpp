#include "bank/bank_source.h"

#include <future>
#include <utility>
#include <vector>

#include "bank/bank_file_check.h"
#include "bank/bank_image.h"
#include "bank/bank_schema.h"
#include "bank/stop_signal.h"

namespace bank {

using Image = std::shared_ptr<const BankImage>;

// The future is declared last, so that it goes first: while its import runs on a thread of its own, destroying it waits for
// that thread, which still uses the stop signal.
struct BankSource::Entry {
  explicit Entry(const FileStamp& fileStamp) : stamp(fileStamp) {}

  const FileStamp stamp;
  StopSignal stop;
  std::shared_future<Image> image;
};

TableList paperTables() {
  TableList tables;
  for (const BankTable& table : kBankTables) tables.emplace_back(table.name);
  return tables;
}

BankSource::BankSource(ImportLimits limits) : limits_(std::move(limits)) {}

BankSource::~BankSource() { stop(); }

// Outside the lock, as waiting for the replaced import may take a moment.
std::shared_ptr<BankSource::Entry> BankSource::begin(const Key& key, std::shared_ptr<Entry>&& entry) {
  std::shared_ptr<Entry> replaced;
  {
    const std::lock_guard lock(mutex_);
    replaced = std::exchange(entries_[key], entry);
  }
  if (replaced) replaced->stop.raise();
  return std::move(entry);
}

void BankSource::prefetch(const std::string& path, const TableList& tables) {
  try {
    const FileStamp stamp = checkBankFile(path);
    const Key key{path, tables};
    {
      const std::lock_guard lock(mutex_);
      const auto kept = entries_.find(key);
      if (kept != entries_.end() && kept->second->stamp == stamp) return;
    }
    auto entry = std::make_shared<Entry>(stamp);
    entry->image = std::async(std::launch::async, [limits = limits_, key, entry = entry.get()] {
                     return importBank(limits, key.first, entry->stamp.size, key.second, entry->stop.fd());
                   }).share();
    begin(key, std::move(entry));
  } catch (const std::exception&) {
    // Nothing begun: the open will check the file again and say why, or import itself.
  }
}

void BankSource::wait(const std::string& path) const {
  std::vector<std::shared_future<Image>> imports;
  {
    const std::lock_guard lock(mutex_);
    for (const auto& [key, entry] : entries_)
      if (key.first == path) imports.push_back(entry->image);
  }
  for (const auto& image : imports) image.wait();
}

Image BankSource::open(const std::string& path, const TableList& tables) {
  const FileStamp stamp = checkBankFile(path);
  const Key key{path, tables};
  std::shared_ptr<Entry> entry;
  {
    const std::lock_guard lock(mutex_);
    const auto kept = entries_.find(key);
    if (kept != entries_.end() && kept->second->stamp == stamp) entry = kept->second;
  }
  if (!entry) {
    std::promise<Image> import;
    auto fresh = std::make_shared<Entry>(stamp);
    fresh->image = import.get_future().share();
    entry = begin(key, std::move(fresh));
    try {
      import.set_value(importBank(limits_, path, stamp.size, tables, entry->stop.fd()));
    } catch (...) {
      import.set_exception(std::current_exception());
    }
  }
  try {
    return entry->image.get();
  } catch (...) {
    const std::lock_guard lock(mutex_);
    const auto kept = entries_.find(key);
    if (kept != entries_.end() && kept->second == entry) entries_.erase(kept);
    throw;
  }
}

void BankSource::stop() {
  const std::lock_guard lock(mutex_);
  for (const auto& [key, entry] : entries_) entry->stop.raise();
}

}  // namespace bank
