/*
 * Reads and sets stars through the records store, keyed by the bank's name and the question's
 * record key. Setting a star stamps the change with the time from now_.
 */
#include "practice/store_favourites.h"

#include <algorithm>
#include <utility>

namespace practice {

StoreFavourites::StoreFavourites(records::Store& store, std::function<std::int64_t()> now)
    : store_(store), now_(std::move(now)) {}

bool StoreFavourites::starred(const bank::Settings& bank, const bank::Question& question) {
  const records::PaperQuestion key = recordKey(question);
  const auto favourites = store_.favourites(bankName(bank));
  // The key's id and fingerprint must both match, so a star given before the text changed is not
  // found.
  return std::find(favourites.begin(), favourites.end(), key) != favourites.end();
}

void StoreFavourites::setStarred(const bank::Settings& bank, const bank::Question& question, bool on) {
  store_.setFavourite(bankName(bank), recordKey(question), on, now_());
}

}  // namespace practice
