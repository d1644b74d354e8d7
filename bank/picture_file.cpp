/*
 * Reads a picture file whole into memory or returns the reason it could not, as a PictureFile
 * whose problem text is empty on success. The file is opened once, and its descriptor is checked
 * for a regular file within the size limit before the read. readShownPicture adds the damage test
 * and drops the bytes on any problem.
 */
#include "bank/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "bank/picture_limits.h"
#include "bank/picture_rule.h"

namespace bank {
namespace {

std::string unreadable(int error) { return std::string("the file cannot be read (") + std::strerror(error) + ")"; }

class Descriptor {
 public:
  // O_NONBLOCK keeps open from waiting on a FIFO or device; fstat then refuses such files.
  explicit Descriptor(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

PictureFile readPictureFile(const std::string& path) {
  const Descriptor file(path);
  if (file.fd() < 0)
    return {{}, errno == ENOENT || errno == ENOTDIR ? "the file is missing" : unreadable(errno)};
  struct stat status{};
  if (::fstat(file.fd(), &status) != 0) return {{}, unreadable(errno)};
  if (!S_ISREG(status.st_mode)) return {{}, "not a regular file"};
  if (status.st_size > kMaxPictureFileBytes)
    return {{}, "the file has " + std::to_string(status.st_size) + " bytes, more than the " +
                    std::to_string(kMaxPictureFileBytes) + " the exam reads"};
  PictureFile picture;
  picture.bytes.resize(static_cast<std::size_t>(status.st_size));
  std::size_t got = 0;
  while (got < picture.bytes.size()) {
    const ssize_t n = ::read(file.fd(), picture.bytes.data() + got, picture.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {{}, unreadable(errno)};
    // A file that shrank after fstat ends the read early, and the buffer is cut to the bytes read.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  picture.bytes.resize(got);
  return picture;
}

PictureFile readShownPicture(const std::string& path) {
  PictureFile picture = readPictureFile(path);
  if (picture.problem.empty()) picture.problem = pictureDamage(picture.bytes);
  if (!picture.problem.empty()) picture.bytes.clear();
  return picture;
}

std::string pictureOutsideFolder(std::string_view picture) {
  return "the picture \"" + std::string(picture) + "\" is an absolute path or leaves the picture folder";
}

}  // namespace bank
