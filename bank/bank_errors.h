#pragma once
// How reading a bank fails. The text of each error is the technical description, in English, for
// logs and the command line; its kind picks the message the candidate reads.

#include <stdexcept>
#include <string>

#include "bank/paper.h"

namespace bank {

// A bank that cannot be opened or read, and which of the ways a bank can be unusable it is.
class OpenError : public std::runtime_error {
 public:
  OpenError(PaperError::Kind kind, const std::string& description)
      : std::runtime_error(description), kind_(kind) {}
  PaperError::Kind kind() const { return kind_; }

 private:
  PaperError::Kind kind_;
};

// A bank whose data cannot be read through: also what SQLite's failures on an image are.
class DamagedBank : public OpenError {
 public:
  explicit DamagedBank(const std::string& description) : OpenError(PaperError::Kind::Damaged, description) {}
};

// A statement SQLite refuses on an image (the bank keepers' tools).
class QueryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The exception being handled, as the failure to read `file`: an OpenError keeps its kind,
// running out of memory and a thread the system would not start have kinds of their own, and
// anything else left the file unread as damaged. Call it inside a catch block only.
PaperError currentFailure(const std::string& file);

}  // namespace bank
