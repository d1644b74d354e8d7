#pragma once
// Reading a question's picture file, which the bank names and anyone may have replaced by a pipe,
// a device or a huge file.

#include <string>

namespace bank {

// The whole file, or "" when it is not read: only a regular file of at most kMaxPictureFileBytes
// is. Opening a pipe would wait for a writer for ever (hence the non-blocking open), and a device
// can hand out bytes without end.
std::string readPictureFile(const std::string& path);

}  // namespace bank
