#pragma once
// Reading a question's picture file, which the bank names and anyone may have replaced by a pipe,
// a device or a huge file.

#include <string>
#include <string_view>

namespace bank {

// A picture file's bytes, or why there are none to show.
struct PictureFile {
  std::string bytes;    // the whole file; empty when problem is set
  std::string problem;  // "" when the bytes are there; else why not, for a bank keeper
};

// Only a regular file of at most kMaxPictureFileBytes is read. Opening a pipe would wait for a
// writer for ever (hence the non-blocking open), and a device can hand out bytes without end.
PictureFile readPictureFile(const std::string& path);

// The file read as above and judged by pictureDamage (picture_rule.h): bytes only for a picture
// that shows.
PictureFile readShownPicture(const std::string& path);

// Why a picture named by an absolute path, or one that leaves the picture folder, is not read
// (picturePath gives "" for it).
std::string pictureOutsideFolder(std::string_view picture);

}  // namespace bank
