/*
 * Decides from a file's status and first bytes whether libmdb can read it as a bank. checkBankFile
 * stats the path, reads the header with readStart and hands bytes and size to checkJetHeader. Its
 * verdict becomes an OpenError of the matching kind or, for a database, a FileStamp.
 * checkJetHeader reads no file itself, so it works on any span of bytes.
 */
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
// 2ull << 30 is 2147483648 bytes, 2 GiB.
constexpr std::uint64_t kMaximumSize = 2ull << 30;  // Jet's own limit
constexpr std::size_t kSignatureOffset = 4;
// The 16-byte signature spans offsets 4 to 19, so the version byte at 0x14 is the last of the 0x15
// header bytes.
constexpr std::size_t kVersionOffset = 0x14;
// libmdb 1.0.0 reads Jet 3, Jet 4 and ACE 12 to 17 (Access 2007 to 2019); Access writes
// "Standard Jet DB" into the first two and "Standard ACE DB" into the others.
constexpr unsigned char kHighestVersion = 6;
constexpr std::string_view kJetSignature("Standard Jet DB\0", 16);
constexpr std::string_view kAceSignature("Standard ACE DB\0", 16);

bool signatureIs(std::span<const unsigned char> start, std::string_view signature) {
  // checkJetHeader calls this only with at least kJetHeaderSize bytes, so offset 4 plus 16
  // signature bytes stays inside start.
  return std::equal(signature.begin(), signature.end(), start.begin() + kSignatureOffset,
                    [](char s, unsigned char h) { return static_cast<unsigned char>(s) == h; });
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// Reads up to kJetHeaderSize bytes; fewer only when the file is shorter.
std::array<unsigned char, kJetHeaderSize> readStart(const std::string& path, std::size_t& got) {
  std::array<unsigned char, kJetHeaderSize> start{};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw OpenError(PaperError::Kind::NotFound,
                    "Cannot open the file " + quoted(path) + ": " + std::strerror(errno) + ".");
  const ssize_t read = ::pread(fd, start.data(), start.size(), 0);
  // errno is kept before close, which may overwrite it.
  const int readError = errno;
  ::close(fd);
  if (read < 0)
    throw OpenError(PaperError::Kind::NotFound,
                    "Cannot read the file " + quoted(path) + ": " + std::strerror(readError) + ".");
  got = static_cast<std::size_t>(read);
  return start;
}

}  // namespace

JetHeaderVerdict checkJetHeader(std::span<const unsigned char> start, std::uint64_t fileSize) {
  using Kind = JetHeaderVerdict::Kind;
  if (fileSize == 0) return {Kind::NotDatabase, "the file is empty"};
  if (fileSize > kMaximumSize) return {Kind::NotDatabase, "the file is larger than 2 GB"};
  if (start.size() < kJetHeaderSize || fileSize < kJetHeaderSize)
    return {Kind::NotDatabase, "the file is too short to be an Access database"};
  if (start[0] != 0 || !(signatureIs(start, kJetSignature) || signatureIs(start, kAceSignature)))
    return {Kind::NotDatabase, "the file does not start with the signature of an Access database"};
  const unsigned version = start[kVersionOffset];
  if (version > kHighestVersion) return {Kind::NotDatabase, "unknown Jet version byte " + std::to_string(version)};
  // Version 0 is Jet 3 with 2048-byte pages, and 1 to 6 use 4096. A Jet 4 file of 8192 bytes
  // passes the multiple test but fails the three-page minimum as Damaged.
  const std::uint64_t pageSize = version == 0 ? kJet3PageSize : kJet4PageSize;
  if (fileSize % pageSize != 0)
    return {Kind::Damaged, "its size of " + std::to_string(fileSize) + " bytes is not a multiple of the page size " +
                               std::to_string(pageSize) + " (the file may be truncated)"};
  if (fileSize < kMinimumPages * pageSize)
    return {Kind::Damaged, "it is shorter than " + std::to_string(kMinimumPages) +
                               " database pages (the file may be truncated)"};
  return {};
}

FileStamp checkBankFile(const std::string& path) {
  struct stat status{};
  if (::stat(path.c_str(), &status) != 0) {
    // A missing path, or one through a non-directory, gets its own wording; other stat failures
    // carry strerror's text.
    if (errno == ENOENT || errno == ENOTDIR)
      throw OpenError(PaperError::Kind::NotFound, "Could not find file " + quoted(path) + ".");
    throw OpenError(PaperError::Kind::NotFound,
                    "Cannot open the file " + quoted(path) + ": " + std::strerror(errno) + ".");
  }
  // Directories and devices are turned away before anything is read.
  if (!S_ISREG(status.st_mode)) throw OpenError(PaperError::Kind::NotAccessFile, quoted(path) + " is not a file.");
  const auto size = static_cast<std::uint64_t>(status.st_size);
  std::size_t got = 0;
  // An empty file is never opened. Its zero bytes and size reach checkJetHeader, which reports it
  // empty.
  const auto start = size == 0 ? std::array<unsigned char, kJetHeaderSize>{} : readStart(path, got);
  const JetHeaderVerdict verdict = checkJetHeader(std::span(start).first(got), size);
  switch (verdict.kind) {
    case JetHeaderVerdict::Kind::NotDatabase:
      throw OpenError(PaperError::Kind::NotAccessFile,
                      quoted(path) + " is not a Microsoft Access database: " + verdict.reason + ".");
    case JetHeaderVerdict::Kind::Damaged:
      throw OpenError(PaperError::Kind::Damaged, quoted(path) + " is damaged: " + verdict.reason + ".");
    case JetHeaderVerdict::Kind::Database:
      break;
  }
  // The modification time becomes one count of nanoseconds: 2 s and 5 ns give 2000000005.
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino), size,
          static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

}  // namespace bank
