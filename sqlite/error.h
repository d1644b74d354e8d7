#pragma once
// A failure of the records store, with what SQLite and the system said, so that the store can
// tell a full disk from a folder it may not write in or a damaged file.

#include <stdexcept>
#include <string>

namespace records {

class StoreError : public std::runtime_error {
 public:
  StoreError(const std::string& message, int sqliteCode, int systemError)
      : std::runtime_error(message), sqliteCode_(sqliteCode), systemError_(systemError) {}
  // SQLite's extended result code.
  int sqliteCode() const { return sqliteCode_; }
  // errno of the system call that failed; 0 when none did.
  int systemError() const { return systemError_; }

 private:
  int sqliteCode_;
  int systemError_;
};

}  // namespace records
