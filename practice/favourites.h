#pragma once
// The candidate's starred questions (收藏), as both windows show and change them: a star on the
// question on show. The program keeps them in the candidate's records; without records there are
// none to show.

#include "bank/paper.h"

namespace practice {

class Favourites {
 public:
  virtual ~Favourites() = default;
  // bank: the settings row of the bank the question is from, which names the bank.
  virtual bool starred(const bank::Settings& bank, const bank::Question& question) = 0;
  virtual void setStarred(const bank::Settings& bank, const bank::Question& question, bool on) = 0;
};

}  // namespace practice
