#pragma once
// The two ways the access layer fails. The text of each is the description the user sees: an
// open failure ends up in Connection::lastError, a query failure in the one message box.

#include <stdexcept>

namespace bank {

class OpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class QueryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace bank
