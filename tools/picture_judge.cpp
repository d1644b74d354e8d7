#include "tools/picture_judge.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <thread>

#include "bank/picture_file.h"

namespace tools {
namespace {

// Fewer pictures than this a thread are not worth starting it for.
constexpr std::size_t kPicturesPerThread = 16;

std::string judged(const std::string& path) {
  try {
    return bank::readShownPicture(path).problem;
  } catch (const std::bad_alloc&) {
    return "not enough memory to decode the picture";
  }
}

}  // namespace

std::vector<std::string> judgePictures(const std::vector<std::string>& paths) {
  std::vector<std::string> problems(paths.size());
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    for (std::size_t i; (i = next++) < paths.size();) problems[i] = judged(paths[i]);
  };
  const std::size_t wanted = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()),
                                                   paths.size() / kPicturesPerThread + 1);
  std::vector<std::jthread> helpers;
  for (std::size_t t = 1; t < wanted; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // the threads there are do all the work
    }
  }
  work();
  return problems;
}

}  // namespace tools
