#include "bank/bank_file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "bank/bank_errors.h"

namespace bank {
namespace {

constexpr std::uint64_t kJet3PageSize = 2048;
constexpr std::uint64_t kJet4PageSize = 4096;
constexpr std::uint64_t kMinimumPages = 3;
constexpr std::uint64_t kMaximumSize = 2ull << 30;  // Jet's own limit
constexpr std::size_t kVersionOffset = 0x14;
constexpr std::size_t kSignatureOffset = 4;
constexpr std::string_view kJetSignature("Standard Jet DB\0", 16);

std::string quoted(const std::string& path) { return "'" + path + "'"; }

std::array<unsigned char, kVersionOffset + 1> readHeader(const std::string& path) {
  std::array<unsigned char, kVersionOffset + 1> header{};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw OpenError("Cannot open the file " + quoted(path) + ": " + std::strerror(errno) + ".");
  const ssize_t got = ::pread(fd, header.data(), header.size(), 0);
  ::close(fd);
  if (got != static_cast<ssize_t>(header.size())) throw OpenError("Cannot read the file " + quoted(path) + ".");
  return header;
}

}  // namespace

FileStamp checkBankFile(const std::string& path) {
  struct stat status{};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) throw OpenError("Could not find file " + quoted(path) + ".");
    throw OpenError("Cannot open the file " + quoted(path) + ": " + std::strerror(errno) + ".");
  }
  if (!S_ISREG(status.st_mode)) throw OpenError(quoted(path) + " is not a file.");
  const auto size = static_cast<std::uint64_t>(status.st_size);
  const std::string notJet = quoted(path) + " is not a Microsoft Access database: ";
  if (size == 0) throw OpenError(notJet + "the file is empty.");
  if (size > kMaximumSize) throw OpenError(notJet + "the file is larger than 2 GB.");

  const auto header = readHeader(path);
  if (header[0] != 0 || !std::equal(kJetSignature.begin(), kJetSignature.end(), header.begin() + kSignatureOffset,
                  [](char s, unsigned char h) { return static_cast<unsigned char>(s) == h; }))
    throw OpenError(notJet + "the file does not start with the Jet database signature.");
  const unsigned char version = header[kVersionOffset];
  if (version > 1) throw OpenError(notJet + "only Jet 3 and Jet 4 files (Access 97 to 2003) can be read.");
  const std::uint64_t pageSize = version == 0 ? kJet3PageSize : kJet4PageSize;
  if (size % pageSize != 0 || size < kMinimumPages * pageSize)
    throw OpenError(quoted(path) + " is damaged: its size of " + std::to_string(size) +
                    " bytes is not a whole number of database pages (the file may be truncated).");
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino), size,
          static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

}  // namespace bank
