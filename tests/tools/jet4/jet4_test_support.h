#pragma once
// What the Jet 4 tests share: a scratch folder, reading a file back through bank_mdb, running
// a program, and comparing what was written with what came back.

#include <filesystem>
#include <string>
#include <vector>

#include "import/mdb/mdb_file.h"
#include "tools/jet4/jet4_writer.h"

namespace jet4test {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  std::vector<std::string> entries() const;  // file names, sorted

 private:
  std::filesystem::path path_;
};

struct ReadTable {
  std::string name;
  std::vector<bank::mdb::Column> columns;
  std::vector<std::vector<bank::Value>> rows;
};

std::vector<ReadTable> readBack(const std::filesystem::path& file);

// Every table name, column name and type, and every value (NULL and "" apart, doubles exact).
void expectSameTables(const std::vector<jet4::Table>& written, const std::vector<ReadTable>& read);

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs a shell command line with a time limit.
RunResult run(const std::string& commandLine);
// run() on this build's exam-bank; the arguments are shell words, quoted by the caller.
RunResult examBank(const std::string& arguments);
std::string quote(const std::string& argument);

// The whole file as bytes; "" when it cannot be read.
std::string fileText(const std::filesystem::path& file);

// The size a real Access 2000 file declares for a column of each type, in bytes: Text holds 255
// characters of two bytes; numbers and dates their fixed widths; Memo and OLE live outside the
// row and declare none.
struct DeclaredSize {
  const char* name;
  bank::JetType type;
  unsigned bytes;
};
inline const std::vector<DeclaredSize> kDeclaredSizes = {
    {"byte", bank::JetType::Byte, 1},       {"integer", bank::JetType::Integer, 2},
    {"long", bank::JetType::LongInteger, 4}, {"double", bank::JetType::Double, 8},
    {"yesno", bank::JetType::Boolean, 1},   {"currency", bank::JetType::Money, 8},
    {"single", bank::JetType::Float, 4},
    {"datetime", bank::JetType::DateTime, 8}, {"text", bank::JetType::Text, 510},
    {"memo", bank::JetType::Memo, 0},       {"ole", bank::JetType::Ole, 0},
};
unsigned declaredSize(bank::JetType type);

// The 2020-01-01 day count, used as every fixture's creation date.
inline constexpr double kCreationDate = 43831.5;

}  // namespace jet4test
