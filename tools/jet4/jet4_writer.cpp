/*
 * Assembles a whole Jet 4 file in memory and then puts it on disk. buildDatabase checks names and
 * column types first. It then lays out page 0 (the header), page 1 (an empty data page), a
 * reserved catalog page, and each table through writeTable. The MSysObjects catalog comes last
 * because its rows need the definition page writeTable returned for every table. writeDatabase
 * calls buildDatabase before touching the disk, so content errors create no file, and it then
 * writes through a temporary file and a rename.
 */
#include "tools/jet4/jet4_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "bank/ascii.h"
#include "tools/jet4/header_page.h"
#include "tools/jet4/page_image.h"
#include "tools/jet4/table_definition.h"
#include "tools/jet4/table_writer.h"

namespace jet4 {

using bank::JetType;

namespace {

constexpr std::uint32_t kCatalogPage = 2;  // where every reader looks for MSysObjects
constexpr std::int64_t kTableObject = 1;
// Stored in the catalog's Long Integer Flags column, so this value must stay within the int32
// range the row encoder checks.
constexpr std::int64_t kSystemObjectFlags = std::numeric_limits<std::int32_t>::min();  // 0x80000000

// Refuses the three types that the row encoder has no encoding for.
bool writable(JetType type) { return type != JetType::Binary && type != JetType::Guid && type != JetType::Numeric; }

// Names libmdb can tell apart (it finds tables and columns ignoring ASCII case; "MSys" names are
// Access's own), and columns of the types the writer encodes.
void checkTables(const std::vector<Table>& tables) {
  std::vector<std::string> seen;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const std::string where = "table " + tables[t].name;
    const std::string problem = nameProblem(tables[t].name);
    if (!problem.empty()) throw WriteError(where, problem, t);
    // Names are compared after ASCII lowercasing, so "Exam" and "exam" collide. The MSys check
    // therefore also catches "msysX" and a user table named like the catalog.
    const std::string folded = bank::asciiLower(tables[t].name);
    if (folded.starts_with("msys")) throw WriteError(where, "names beginning with MSys belong to Access", t);
    if (std::find(seen.begin(), seen.end(), folded) != seen.end()) {
      throw WriteError(where, "another table has the same name (letter case aside)", t);
    }
    seen.push_back(folded);
    std::vector<std::string> columns;
    for (std::size_t c = 0; c < tables[t].columns.size(); ++c) {
      const JetType type = tables[t].columns[c].type;
      if (!writable(type))
        throw WriteError(where + ", column " + tables[t].columns[c].name,
                         "a " + bank::jetTypeName(type) + " column cannot be written", t, kNoIndex, c);
      const std::string name = bank::asciiLower(tables[t].columns[c].name);
      if (std::find(columns.begin(), columns.end(), name) != columns.end()) {
        throw WriteError(where + ", column " + tables[t].columns[c].name,
                         "another column has the same name (letter case aside)", t, kNoIndex, c);
      }
      columns.push_back(name);
    }
  }
}

Table catalogFor(const std::vector<Table>& tables, const std::vector<std::uint32_t>& definitionPages) {
  Table catalog{"MSysObjects",
                {{"Id", JetType::LongInteger},
                 {"Name", JetType::Text},
                 {"Type", JetType::Integer},
                 {"Flags", JetType::LongInteger},
                 {"LvProp", JetType::Ole}},
                {}};
  // The catalog lists itself first, under the page it will occupy and with the system flag. Each
  // user table follows, in the order given, with its definition page as Id, so definitionPages
  // must run parallel to tables.
  catalog.rows.push_back({std::int64_t{kCatalogPage}, catalog.name, kTableObject, kSystemObjectFlags, {}});
  for (std::size_t t = 0; t < tables.size(); ++t) {
    catalog.rows.push_back({std::int64_t{definitionPages[t]}, tables[t].name, kTableObject, std::int64_t{0}, {}});
  }
  return catalog;
}

// Reads errno at the moment it throws, so callers that run unlink first save errno and restore it
// to report the original failure.
[[noreturn]] void failWrite(const std::string& what, const std::filesystem::path& path) {
  throw std::runtime_error("cannot " + what + " " + path.string() + ": " + std::strerror(errno));
}

void writeAll(int fd, const std::vector<std::uint8_t>& bytes, const std::filesystem::path& path) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // Retries after an interruption and loops over short writes. A return of 0 is treated as
    // failure, so the loop cannot spin forever.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) failWrite("write", path);
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::vector<std::uint8_t> buildDatabase(const std::vector<Table>& tables, double creationDate) {
  checkTables(tables);
  PageImage image;
  writeHeaderPage(image.page(image.addPage()), creationDate);
  startDataPage(image.page(image.addPage()), 0);  // where Access keeps its global usage map
  image.addPage();                                // kCatalogPage, filled last

  std::vector<std::uint32_t> definitionPages;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    definitionPages.push_back(writeTable(image, tables[t], {t, false, 0}));
  }
  writeTable(image, catalogFor(tables, definitionPages), {kNoIndex, true, kCatalogPage});
  return image.release();
}

void writeDatabase(const std::filesystem::path& path, const std::vector<Table>& tables, double creationDate) {
  const std::vector<std::uint8_t> bytes = buildDatabase(tables, creationDate);
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  // The temporary name is ".<name>.XXXXXX" in the target's own folder, so the final rename stays
  // within one file system. mkstemp replaces the X's and creates the file exclusively.
  std::string hidden(1, '.');
  hidden.append(path.filename().string()).append(".XXXXXX");
  std::string temp = (folder / hidden).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) failWrite("create a temporary file in", folder);
  try {
    writeAll(fd, bytes, temp);
    // mkstemp creates the file readable by its owner only; this gives it 0644 before it becomes
    // the database.
    if (::fchmod(fd, 0644) != 0) failWrite("set the permissions of", temp);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  // close can report an error from the write itself, so it is checked before the rename makes the
  // file visible.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    failWrite("write", temp);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    failWrite("rename the temporary file to", path);
  }
}

}  // namespace jet4
