/*
 * Turns a folder of CSV files into a Jet 4 bank file, one table per file. csvFilesIn lists and
 * sorts the sources, and build reads each one into a SourceTable. build then moves each table into
 * the writer's list while keeping that file's line numbers, and writes the database stamped with
 * the system clock. A writer error names its table, row and column by index; placeOf turns these
 * back into file, line and field before the error is rethrown as a SourceError. runBuildCommand
 * maps the arguments and any failure to the exit status through shared helpers.
 */
#include "tools/build_command.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "exam/clock.h"
#include "tools/field_types.h"
#include "tools/jet4/jet4_writer.h"
#include "tools/source_table.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// Sorted, so that the tables of a bank always come out in the same order.
std::vector<fs::path> csvFilesIn(const fs::path& folder) {
  // The error_code overloads turn filesystem failures into SourceError messages instead of
  // filesystem_error exceptions.
  std::error_code ec;
  if (!fs::exists(folder, ec)) throw SourceError(folder.string() + ": no such folder");
  if (!fs::is_directory(folder, ec)) throw SourceError(folder.string() + ": not a folder");
  std::vector<fs::path> files;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    // A directory whose name looks like a CSV file is skipped.
    if (isCsvFileName(it->path()) && !it->is_directory(ec)) files.push_back(it->path());
  }
  if (ec) throw SourceError(folder.string() + ": cannot read the folder (" + ec.message() + ")");
  if (files.empty()) throw SourceError(folder.string() + ": the folder holds no .csv file");
  std::sort(files.begin(), files.end());
  return files;
}

// The writer names tables, rows and columns by index; the bank keeper needs file, line, field.
std::string placeOf(const jet4::WriteError& e, const std::vector<SourceTable>& sources,
                    const std::vector<jet4::Table>& tables) {
  // For a table index outside the sources the place is empty, and the caller falls back to the
  // writer's whole message.
  if (e.table() >= sources.size()) return "";
  const std::vector<std::size_t>& lines = sources[e.table()].lines;
  const std::vector<jet4::Column>& columns = tables[e.table()].columns;
  const std::size_t line = e.row() < lines.size() ? lines[e.row()] : e.column() < columns.size() ? 1 : 0;
  const std::string field = e.column() < columns.size() ? columns[e.column()].name : "";
  return sourcePlace(sources[e.table()].file, line, field);
}

void build(const fs::path& sourceFolder, const fs::path& output) {
  std::vector<SourceTable> sources;
  std::vector<jet4::Table> tables;
  std::size_t rows = 0;
  for (const fs::path& file : csvFilesIn(sourceFolder)) {
    sources.push_back(readSourceTable(file));
    // The rows are summed before the table is moved out, since the move empties
    // sources.back().table.
    rows += sources.back().table.rows.size();
    // After the move, sources keeps only each file and its lines. The indices of sources and
    // tables stay parallel, which placeOf relies on.
    tables.push_back(std::move(sources.back().table));
  }
  try {
    jet4::writeDatabase(output, tables, exam::SystemClock().now());
  } catch (const jet4::WriteError& e) {
    const std::string place = placeOf(e, sources, tables);
    // detail() replaces the index-based message once a readable place is known.
    throw SourceError(place.empty() ? e.what() : place + ": " + e.detail());
  }
  std::cout << output.string() << ": " << tables.size() << " tables, " << rows << " rows\n";
}

int runBuildCommand(int argc, char** argv) {
  // Exactly SOURCE_DIR and OUT.mdb must follow argv[0].
  if (argc != 3) return usageError(kBuildCommand);
  return runReportingFailure("build", [&] { build(argv[1], argv[2]); });
}

}  // namespace

// The help text states what build promises the bank keeper, including the types, the NULL rules
// and the exit codes.
const Subcommand kBuildCommand{
    "build", "build SOURCE_DIR OUT.mdb", "make a bank file with one table per NAME.csv in SOURCE_DIR",
    "Makes an Access 2000 (Jet 4) file with one table per NAME.csv in SOURCE_DIR, in the order of\n"
    "the file names; the table is named NAME. Each file is UTF-8 CSV as spreadsheets export it\n"
    "(RFC 4180: fields with commas, quotes or line breaks in double quotes, a quote doubled;\n"
    "CRLF or LF line ends; an optional byte order mark). The first row names the fields.\n"
    "\n"
    "A field name may carry its type, as in answer:long. The types are byte (0 to 255), integer\n"
    "(16 bits), long (32 bits), double, datetime, text (up to 255 characters) and memo (longer\n"
    "text). A field without a type is text, except in the exam's own tables: config's\n"
    "explaindate is datetime; shiti's id and explainid are long, its type and answer integer.\n"
    "shiti's optional chapter, the question's chapter for practice, is text.\n"
    "\n"
    "An empty field is NULL; a quoted empty field (\"\") in a text or memo column is the empty\n"
    "text. A datetime is YYYY-MM-DD or YYYY-MM-DD HH:MM:SS, or a day count since 1899-12-30 (as\n"
    "dump writes a date-time that is not a whole second).\n"
    "\n"
    "OUT.mdb is written under a temporary name and renamed into place: a failure leaves any\n"
    "earlier OUT.mdb as it was and no partial file. A problem is told with the file, the line\n"
    "and the field.\n"
    "\n"
    "Exit status: 0 the bank is written, 1 a source or the output cannot be used, 2 usage.\n",
    runBuildCommand};

}  // namespace tools
