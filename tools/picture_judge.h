#pragma once
// Judging many picture files by the window's rule at once. Judging a picture decodes it, so a
// bank of thousands of pictures is judged on every core the machine has.

#include <string>
#include <vector>

namespace tools {

// For each file, why the picture does not show, or "" when it does (bank::readShownPicture).
std::vector<std::string> judgePictures(const std::vector<std::string>& paths);

}  // namespace tools
