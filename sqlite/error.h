#pragma once
// A failure of an SQLite file, with what SQLite and the system said, so that its owner can tell a
// full disk from a folder it may not write in or a damaged file.

#include <stdexcept>
#include <string>

namespace sqlite {

class Error : public std::runtime_error {
 public:
  Error(const std::string& message, int sqliteCode, int systemError)
      : std::runtime_error(message), sqliteCode_(sqliteCode), systemError_(systemError) {}
  // SQLite's extended result code.
  int sqliteCode() const { return sqliteCode_; }
  // errno of the system call that failed; 0 when none did.
  int systemError() const { return systemError_; }

 private:
  int sqliteCode_;
  int systemError_;
};

}  // namespace sqlite
