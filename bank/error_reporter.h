#pragma once
#include <string>

namespace bank {

// The window implements this: a failed query shows one modal message box with the description
// under the program's default caption. Tests implement it to count and answer the boxes.
class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  virtual void showDatabaseError(const std::string& description) = 0;
};

}  // namespace bank
