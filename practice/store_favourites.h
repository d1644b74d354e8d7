#pragma once
// The starred questions kept in the candidate's records. A star belongs to the question as it is
// now: one whose text has changed since it was starred shows no star.

#include <cstdint>
#include <functional>

#include "practice/record_keys.h"
#include "records/store.h"
#include "practice/favourites.h"

namespace practice {

class StoreFavourites final : public practice::Favourites {
 public:
  explicit StoreFavourites(records::Store& store, std::function<std::int64_t()> now = unixNow);

  bool starred(const bank::Settings& bank, const bank::Question& question) override;
  void setStarred(const bank::Settings& bank, const bank::Question& question, bool on) override;

 private:
  records::Store& store_;
  std::function<std::int64_t()> now_;
};

}  // namespace practice
