/*
 * Decides whether a picture file would show by reading only a little of it: a few kilobytes from
 * its head, plus the segment headers and last bytes of a JPEG. pictureProblem opens the file once
 * through File and checks its status to rule out missing, unreadable, non-regular and oversized
 * files. It then picks the format from the first bytes and reads the width and height from that
 * format's header. A JPEG must also hold an end marker, which jpegComplete looks for. The first
 * check that fails gives the returned text.
 */
#include "tools/picture_probe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "bank/picture_limits.h"

namespace tools {
namespace {

// The head covers every header read from it: a PNG needs 24 bytes, a GIF 10 and a BMP 26.
constexpr std::size_t kHeadBytes = 4096;
constexpr std::size_t kTailBytes = 4096;

struct Size {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

class File {
 public:
  // O_NONBLOCK keeps the open of a FIFO or device from waiting; such files are refused afterwards
  // as not regular.
  explicit File(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  ~File() {
    if (fd_ >= 0) ::close(fd_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  int fd() const { return fd_; }

  // Up to `count` bytes from `offset`; fewer at the end of the file.
  std::vector<unsigned char> read(std::int64_t offset, std::size_t count) const {
    std::vector<unsigned char> bytes(count);
    std::size_t got = 0;
    while (got < count) {
      const ssize_t n = ::pread(fd_, bytes.data() + got, count - got, offset + static_cast<std::int64_t>(got));
      // A read error and the end of the file both end the loop; the caller tells them apart by the
      // returned size and errno.
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
  }

 private:
  int fd_;
};

std::uint32_t be16(const std::vector<unsigned char>& b, std::size_t at) { return b[at] << 8 | b[at + 1]; }
std::uint32_t le16(const std::vector<unsigned char>& b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t be32(const std::vector<unsigned char>& b, std::size_t at) { return be16(b, at) << 16 | be16(b, at + 2); }
std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }

bool startsWith(const std::vector<unsigned char>& b, std::string_view prefix) {
  return b.size() >= prefix.size() && std::memcmp(b.data(), prefix.data(), prefix.size()) == 0;
}

// Widening before negating keeps INT32_MIN from overflowing: -2147483648 becomes 2147483648.
std::int64_t magnitude(std::int32_t v) { return v < 0 ? -std::int64_t{v} : v; }

// The frame header (SOFn) holds the size; the segments before it are skipped by their lengths.
std::optional<Size> jpegSize(const File& file, std::int64_t fileSize) {
  // Starts past the two-byte start marker. Each step reads the 9 bytes a frame header needs: 0xFF,
  // the marker, a big-endian length that counts itself but not the marker, then for a frame the
  // precision, the height at 5 and the width at 7. A segment at 2 with length 16 moves `at` to 20.
  std::int64_t at = 2;
  while (at + 9 <= fileSize) {
    const std::vector<unsigned char> b = file.read(at, 9);
    if (b.size() < 9 || b[0] != 0xFF) return std::nullopt;
    const unsigned marker = b[1];
    if (marker == 0xFF) {
      ++at;  // fill byte
      continue;
    }
    // Of the markers 0xC0 to 0xCF, the three excluded here are not frame headers.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) return Size{be16(b, 7), be16(b, 5)};
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame header
    at += 2 + be16(b, 2);
  }
  return std::nullopt;
}

bool holdsEndMarker(const std::vector<unsigned char>& b) {
  for (std::size_t i = 0; i + 1 < b.size(); ++i)
    if (b[i] == 0xFF && b[i + 1] == 0xD9) return true;
  return false;
}

// The exam's decoder refuses a JPEG whose data holds no End Of Image marker. It is nearly always
// in the last bytes; only a file without it there is read whole.
bool jpegComplete(const File& file, std::int64_t fileSize) {
  // With 10000 bytes the tail read covers 5904 to the end. If needed, the second read runs from 2
  // over tail - 1 bytes, up to 5904 inclusive, so a marker split across the two reads is still
  // found. A file of 4098 bytes or fewer lies wholly in the tail read and is never read twice.
  const std::int64_t tail = std::max<std::int64_t>(2, fileSize - static_cast<std::int64_t>(kTailBytes));
  if (holdsEndMarker(file.read(tail, kTailBytes))) return true;
  return tail > 2 && holdsEndMarker(file.read(2, static_cast<std::size_t>(tail - 1)));
}

std::string sizeText(const Size& size) { return std::to_string(size.width) + " x " + std::to_string(size.height); }

}  // namespace

std::string pictureProblem(const std::string& path) {
  const File file(path);
  if (file.fd() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return "the file is missing";
    return std::string("the file cannot be read (") + std::strerror(errno) + ")";
  }
  struct stat status {};
  if (::fstat(file.fd(), &status) != 0) return std::string("the file cannot be read (") + std::strerror(errno) + ")";
  if (!S_ISREG(status.st_mode)) return "not a regular file";
  const std::int64_t fileSize = status.st_size;
  if (fileSize > bank::kMaxPictureFileBytes)
    return "the file has " + std::to_string(fileSize) + " bytes, more than the " +
           std::to_string(bank::kMaxPictureFileBytes) + " the exam reads";
  // Cleared so that an empty read with errno still 0 means an empty file rather than a failed
  // read.
  errno = 0;
  const std::vector<unsigned char> head = file.read(0, kHeadBytes);
  if (head.empty()) return errno ? std::string("the file cannot be read (") + std::strerror(errno) + ")" : "the file is empty";

  std::optional<Size> size;
  if (startsWith(head, "\xFF\xD8\xFF")) {
    size = jpegSize(file, fileSize);
    // Only a JPEG whose size was found is checked for its end marker; one without a size gets the
    // damaged-picture message below.
    if (size && !jpegComplete(file, fileSize)) return "the JPEG picture is cut short (it has no end marker)";
  } else if (startsWith(head, "\x89PNG\r\n\x1A\n")) {
    if (head.size() >= 24) size = Size{be32(head, 16), be32(head, 20)};
  } else if (startsWith(head, "GIF87a") || startsWith(head, "GIF89a")) {
    if (head.size() >= 10) size = Size{le16(head, 6), le16(head, 8)};
  } else if (startsWith(head, "BM")) {
    // A 12-byte info header holds 16-bit dimensions. Larger headers hold signed 32-bit values,
    // where a negative height marks a top-down picture, so the magnitude is taken.
    if (head.size() >= 26 && le32(head, 14) == 12) {
      size = Size{le16(head, 18), le16(head, 20)};
    } else if (head.size() >= 26) {
      size = Size{magnitude(static_cast<std::int32_t>(le32(head, 18))), magnitude(static_cast<std::int32_t>(le32(head, 22)))};
    }
  } else {
    return "not a JPEG, GIF, PNG or BMP picture";
  }
  // A missing or zero dimension, as from a PNG shorter than 24 bytes, counts as damage.
  if (!size || size->width <= 0 || size->height <= 0) return "a damaged picture: its size cannot be read";
  if (size->width * size->height > bank::kMaxPicturePixels)
    return "the picture has " + sizeText(*size) + " pixels, more than the " +
           std::to_string(bank::kMaxPicturePixels) + " the exam shows";
  return "";
}

}  // namespace tools
