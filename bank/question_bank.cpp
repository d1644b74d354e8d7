/*
 * Finds a bank's files: the data file and picture folder under a bank folder, and the file behind
 * a question's picture value. picturePath first splits the value with safeComponents, which
 * refuses anything that could leave the picture folder. It then walks the components down from the
 * picture folder, and findIgnoringCase stands in for any component missing under its exact name.
 * The file also names question type codes and finds the running program's directory.
 */
#include "bank/question_bank.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "bank/ascii.h"

namespace bank {
namespace {
namespace fs = std::filesystem;

// Both "C:pic" and "c:/x" count, with either letter case.
bool startsWithDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && asciiLower(path[0]) >= 'a' &&
         asciiLower(path[0]) <= 'z';
}

// The components of a relative picture value, or nothing when the value would reach outside
// the picture folder.
std::optional<std::vector<std::string>> safeComponents(std::string_view picture) {
  std::string path(picture);
  std::ranges::replace(path, '\\', '/');
  // front() is read unguarded, so picture must not be empty; picturePath returns before calling
  // for an empty value.
  if (path.front() == '/' || startsWithDriveLetter(path)) return std::nullopt;
  std::vector<std::string> components;
  std::size_t start = 0;
  // The loop also runs at start == size, so a trailing '/' yields an empty last piece that is
  // dropped. For "a//./b/" the pieces are a, "", ".", b, "" and the result is a, b.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    std::string component = path.substr(start, end - start);
    if (component == "..") return std::nullopt;
    if (!component.empty() && component != ".") components.push_back(std::move(component));
    start = end + 1;
  }
  // A value of only separators and dots, such as "./", names no file.
  if (components.empty()) return std::nullopt;
  return components;
}

// The entry of directory whose name equals name but for ASCII letter case; the first in byte
// order when several do, so that the choice does not depend on the directory's order.
std::optional<std::string> findIgnoringCase(const std::string& directory, const std::string& name) {
  std::error_code error;
  std::optional<std::string> found;
  // An error opening or stepping through the directory ends the search with whatever was found so
  // far; a directory that cannot be read gives nothing.
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    std::string entry = it->path().filename().string();
    if (equalIgnoringAsciiCase(entry, name) && (!found || entry < *found)) found = std::move(entry);
  }
  return found;
}

}  // namespace

std::string programDirectory() {
  std::error_code error;
  // When the link cannot be read, the current directory stands in; if that fails too, the result
  // is empty.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return fs::current_path(error).string();
  return program.parent_path().string();
}

std::string bankPath(const std::string& bankFolder) { return bankFolder + "/data.mdb"; }

std::string pictureFolder(const std::string& bankFolder) { return bankFolder + "/picture/"; }

std::string picturePath(const std::string& bankFolder, std::string_view picture) {
  if (picture.empty()) return {};
  const auto components = safeComponents(picture);
  if (!components) return {};
  std::string path = pictureFolder(bankFolder);
  // Once a component exists under no spelling, the rest are appended as given, since there is no
  // directory below it to search.
  bool resolving = true;
  for (std::size_t i = 0; i < components->size(); ++i) {
    const std::string& component = (*components)[i];
    std::string next = path + component;
    std::error_code error;
    // An error from exists counts as absent, so the search that ignores case runs.
    if (resolving && !fs::exists(next, error)) {
      if (const auto match = findIgnoringCase(path, component)) {
        next = path + *match;
      } else {
        resolving = false;
      }
    }
    path = std::move(next);
    // The separator goes between components, never after the last one.
    if (i + 1 < components->size()) path += '/';
  }
  return path;
}

const char* questionTypeName(std::int64_t type) {
  switch (type) {
    case Judgement: return "judgement";
    case SingleChoice: return "single-choice";
    case MultipleChoice: return "multiple-choice";
    default: return "";
  }
}

}  // namespace bank
