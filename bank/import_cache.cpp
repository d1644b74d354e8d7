/*
 * Keeps one entry per path. A store for a path already held replaces its entry, and find returns
 * nullptr once the stamp differs.
 */
#include "bank/import_cache.h"

namespace bank {

std::shared_ptr<const BankImage> ImportCache::find(const std::string& path, const FileStamp& stamp) const {
  const auto entry = entries_.find(path);
  if (entry == entries_.end() || !(entry->second.stamp == stamp)) return nullptr;
  return entry->second.image;
}

void ImportCache::store(const std::string& path, const FileStamp& stamp, std::shared_ptr<const BankImage> image) {
  entries_[path] = Entry{stamp, std::move(image)};
}

}  // namespace bank
