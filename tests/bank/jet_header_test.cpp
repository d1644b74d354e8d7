/*
 * Checks checkJetHeader against synthetic header bytes paired with a claimed file size, expecting
 * each to be judged a database, not a database, or damaged, with a reason naming the cause.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bank/bank_file_check.h"

namespace bank {
namespace {

using Kind = JetHeaderVerdict::Kind;

// Zero-filled kJetHeaderSize bytes with byte 1 set, the signature from byte 4 and the version byte
// at 0x14; byte 0 stays zero unless a case changes it.
std::vector<unsigned char> header(const std::string& signature, unsigned char version) {
  std::vector<unsigned char> bytes(kJetHeaderSize, 0);
  bytes[0] = 0;
  bytes[1] = 1;
  for (std::size_t i = 0; i < signature.size(); ++i) bytes[4 + i] = static_cast<unsigned char>(signature[i]);
  bytes[0x14] = version;
  return bytes;
}

// The length argument keeps the trailing NUL, which the plain literal constructor would drop, so
// each signature is sixteen bytes.
const std::string kJet("Standard Jet DB\0", 16);
const std::string kAce("Standard ACE DB\0", 16);

struct Case {
  const char* what;
  std::vector<unsigned char> start;
  // The file size is given apart from the header bytes, so size checks run without a real file of
  // that length.
  std::uint64_t size;
  Kind kind;
  const char* mentions;  // in the reason; "" for a database
};

TEST(JetHeader, TellsDatabasesFromOtherFilesAndCutOnes) {
  std::vector<unsigned char> firstByte = header(kJet, 1);
  firstByte[0] = 'P';
  std::vector<unsigned char> tenBytes = header(kJet, 1);
  tenBytes.resize(10);
  // By these cases version 0 takes 2048-byte pages and later versions 4096, a file must be a whole
  // number of pages and at least three of them, and a size past 2 GB is not a database. Signature
  // and version are not matched against each other.
  const std::vector<Case> cases = {
      {"Jet 3", header(kJet, 0), 3 * 2048, Kind::Database, ""},
      {"Jet 4", header(kJet, 1), 3 * 4096, Kind::Database, ""},
      {"ACE 12", header(kAce, 2), 3 * 4096, Kind::Database, ""},
      {"ACE 14", header(kAce, 3), 10 * 4096, Kind::Database, ""},
      {"ACE 15", header(kAce, 4), 3 * 4096, Kind::Database, ""},
      {"ACE 16", header(kAce, 5), 3 * 4096, Kind::Database, ""},
      {"ACE 17", header(kAce, 6), 3 * 4096, Kind::Database, ""},
      {"Jet 4 version under the ACE signature", header(kAce, 1), 3 * 4096, Kind::Database, ""},
      {"version 7", header(kAce, 7), 3 * 4096, Kind::NotDatabase, "unknown Jet version byte 7"},
      {"version 255", header(kJet, 255), 3 * 4096, Kind::NotDatabase, "unknown Jet version byte 255"},
      {"empty", {}, 0, Kind::NotDatabase, "empty"},
      {"ten bytes", tenBytes, 10, Kind::NotDatabase, "too short"},
      {"first byte", firstByte, 3 * 4096, Kind::NotDatabase, "signature"},
      {"other signature", header("Standard XYZ DB", 1), 3 * 4096, Kind::NotDatabase, "signature"},
      {"over 2 GB", header(kJet, 1), (2ull << 30) + 4096, Kind::NotDatabase, "2 GB"},
      {"Jet 4 cut", header(kJet, 1), 3 * 4096 - 100, Kind::Damaged, "page size 4096"},
      {"Jet 3 cut", header(kJet, 0), 3 * 2048 + 100, Kind::Damaged, "page size 2048"},
      {"Jet 4 in Jet 3 pages", header(kJet, 1), 3 * 2048, Kind::Damaged, "page size 4096"},
      {"two Jet 4 pages", header(kJet, 1), 2 * 4096, Kind::Damaged, "shorter than 3 database pages"},
      {"two Jet 3 pages", header(kJet, 0), 2 * 2048, Kind::Damaged, "shorter than 3 database pages"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const JetHeaderVerdict verdict = checkJetHeader(c.start, c.size);
    EXPECT_EQ(verdict.kind, c.kind) << verdict.reason;
    // A database must carry an empty reason; any other verdict must mention the expected phrase.
    if (c.kind == Kind::Database) {
      EXPECT_EQ(verdict.reason, "");
    } else {
      EXPECT_NE(verdict.reason.find(c.mentions), std::string::npos) << verdict.reason;
    }
  }
}

}  // namespace
}  // namespace bank
