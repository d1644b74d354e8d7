#pragma once
// The two ways the access layer fails. The text of each is the description the user sees: an
// open failure ends up in Connection::lastError, a query failure in the one message box.

#include <stdexcept>
#include <string>

#include "bank/paper.h"

namespace bank {

// Also says which of the ways a bank file can be unusable it is, for a message in the reader's
// own words.
class OpenError : public std::runtime_error {
 public:
  OpenError(PaperError::Kind kind, const std::string& description)
      : std::runtime_error(description), kind_(kind) {}
  PaperError::Kind kind() const { return kind_; }

 private:
  PaperError::Kind kind_;
};

class QueryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace bank
