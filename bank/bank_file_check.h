#pragma once
// The one check of a bank file before anything reads it: the exam's connection before it runs
// the import helper, and the helper and the bank keepers' tools before libmdb opens it. Also
// the stamp that tells whether an imported copy is still current.

#include <cstdint>
#include <span>
#include <string>

namespace bank {

struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNanoseconds = 0;

  bool operator==(const FileStamp&) const = default;
};

// The bytes of a file's start that checkJetHeader reads.
inline constexpr std::size_t kJetHeaderSize = 0x15;

// What the start of a file and its size say about it as a database libmdb can read.
struct JetHeaderVerdict {
  enum class Kind { Database, NotDatabase, Damaged };
  Kind kind = Kind::Database;
  std::string reason;  // Why not, in English; empty for a database.
};

// A Jet 3 file (version byte 0, pages of 2048 bytes), a Jet 4 file (1) or one of the ACE
// formats of Access 2007 to 2019 (2 to 6), both of 4096-byte pages, whose size is a whole
// number of at least three pages. `start` holds the first bytes of the file, up to
// kJetHeaderSize of them.
JetHeaderVerdict checkJetHeader(std::span<const unsigned char> start, std::uint64_t fileSize);

// Throws OpenError, with the kind of fault and a description that names the path, unless the
// path names a regular file that checkJetHeader takes for a database.
FileStamp checkBankFile(const std::string& path);

}  // namespace bank
