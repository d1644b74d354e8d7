/*
 * Turns every table of an Access file into CSV that build can read back. dump imports the file.
 * dumpTable then builds each table's whole CSV text in memory: a header of name:type fields, one
 * line per row, and notes on columns whose type changes and on date-times kept as day counts. Only
 * after every table is converted does writeDumps put the files on disk. It writes them first into
 * a ScratchFolder, then moves them into OUT_DIR either by renaming that folder or through
 * moveAllOrNone. Row counts and notes are printed only after the files are in place.
 */
#include "tools/dump_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include "bank/bank_errors.h"
#include "bank/ole_date.h"
#include "bank/field_value.h"
#include "bank/table_rows.h"
#include "tools/bank_reading.h"
#include "tools/csv_writer.h"
#include "tools/ole_date.h"
#include "tools/field_types.h"
#include "tools/source_table.h"
#include "tools/terminal_text.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using bank::numberText;
using bank::JetType;

// Every failure in this file is raised as this type; dump prefixes the bank file's name to the
// ones from dumpTable.
class DumpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The type build writes for a Jet type, and what a bank keeper should know when it is not the
// same type.
struct CsvType {
  // The type word after the colon in the header, as in answer:integer.
  std::string_view name;
  const char* change;  // nullptr: the column keeps its type
};

// A type that nameOfType knows is written under its own name, with no note. Every other type falls
// back to the nearest type build can write, with the note that dumpTable prints for that column.
// Any type the switch does not name becomes memo.
CsvType csvTypeOf(JetType type) {
  if (const auto same = nameOfType(type)) return {*same, nullptr};
  switch (type) {
    case JetType::Boolean: return {"byte", "written as byte: 1 for yes, 0 for no"};
    case JetType::Money: return {"double", "written as double"};
    case JetType::Float: return {"double", "written as double (every Single is exactly a double)"};
    case JetType::Numeric: return {"double", "written as double; digits past a double's 15 to 17 are lost"};
    case JetType::Guid: return {"text", "written as text, as {xxxxxxxx-xxxx-...}"};
    case JetType::Binary: return {"memo", "written as memo, the bytes as the reader shows them"};
    case JetType::Ole: return {"memo", "written as an empty memo column: OLE objects are not read"};
    default: return {"memo", "written as memo"};
  }
}

// As build reads it back to the same day count: a date, a date and time, or, for a value that is
// not a whole second or outside the years 100 to 9999, the day count itself.
std::string dateTimeText(double oleDate, std::size_t& dayCounts) {
  // A value at or beyond this bound goes straight to the day count, without being turned into a
  // calendar date.
  if (std::abs(oleDate) < 2958466.0) {
    const std::tm t = bank::localTimeFromOleDate(oleDate);
    char buffer[48];
    // A value that falls at midnight is written as a date alone.
    if (t.tm_hour == 0 && t.tm_min == 0 && t.tm_sec == 0) {
      std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    } else {
      std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                    t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    }
    // The text is kept only when parsing it back gives exactly the same double. A fraction of a
    // second makes the round trip differ; the number itself is then written and counted in
    // dayCounts.
    const auto back = parseOleDate(buffer);
    if (back && *back == oleDate) return buffer;
  }
  ++dayCounts;
  return numberText(oleDate);
}

// One table's finished file: its name, the whole CSV text with CRLF line ends, the number of data
// rows and the notes printed under it.
struct TableDump {
  std::string fileName;
  std::string text;
  std::size_t rows = 0;
  std::vector<std::string> notes;
};

// A name such as a/b would put the file into a subfolder of OUT_DIR, so it stops the whole dump.
std::string fileNameFor(const std::string& table) {
  if (table.find('/') != std::string::npos)
    throw DumpError("the table \"" + table + "\" cannot be a file name: its name holds a '/'");
  return table + ".csv";
}

// An integer is written in decimal and a string through appendCsvField with quoteEmpty, so an
// empty text becomes "". A double is written by numberText, or by dateTimeText in a DateTime
// column. Any other alternative of the value writes nothing, leaving the bare empty field that
// build reads as NULL.
void appendValue(std::string& line, const bank::Value& value, JetType type, std::size_t& dayCounts) {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    line += std::to_string(*integer);
  } else if (const auto* real = std::get_if<double>(&value)) {
    line += type == JetType::DateTime ? dateTimeText(*real, dayCounts) : numberText(*real);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    appendCsvField(line, *text, true);
  }
}

TableDump dumpTable(const bank::BankImage& image, const bank::JetTable& table) {
  TableDump dump{fileNameFor(table.name), {}, 0, {}};
  std::string header;
  // A header field is quoted only when the column name holds a comma, a quote or a line break.
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const bank::JetColumn& column = table.columns[i];
    const CsvType type = csvTypeOf(column.type);
    if (i) header += ',';
    appendCsvField(header, column.name + ':' + std::string(type.name));
    if (type.change) dump.notes.push_back(table.name + "." + column.name + " (" + bank::jetTypeName(column.type) + ") " + type.change);
  }
  dump.text = header + "\r\n";
  // Every column is taken in table order, so row[i] below lines up with table.columns[i].
  std::vector<const bank::JetColumn*> columns;
  for (const bank::JetColumn& column : table.columns) columns.push_back(&column);
  std::size_t dayCounts = 0;
  std::string line;
  try {
    // Called once per row; each line is built in the reused buffer and then appended whole.
    bank::forEachRow(image, table, columns, [&](std::span<const bank::Value> row) {
      line.clear();
      for (std::size_t i = 0; i < row.size(); ++i) {
        if (i) line += ',';
        appendValue(line, row[i], table.columns[i].type, dayCounts);
      }
      dump.text += line;
      dump.text += "\r\n";
      ++dump.rows;
    });
  } catch (const bank::QueryError& e) {
    throw DumpError(e.what());
  }
  if (dayCounts)
    dump.notes.push_back(table.name + ": " + std::to_string(dayCounts) +
                         " date-times that are not whole seconds written as day counts");
  return dump;
}

// Returns the names, not the paths, of the CSV files directly inside folder. They are sorted so
// that writeDumps' message lists them in a fixed order. The loop stops at the iterator's first
// error, which then throws.
std::vector<std::string> csvFilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (isCsvFileName(it->path())) names.push_back(it->path().filename().string());
  if (ec) throw DumpError(folder.string() + ": cannot read the folder (" + ec.message() + ")");
  std::ranges::sort(names);
  return names;
}

// A folder for the files while they are written, removed again unless it was handed on.
class ScratchFolder {
 public:
  // mkdtemp replaces the trailing XXXXXX with a unique suffix and creates the folder; the folder
  // of pattern must already exist.
  explicit ScratchFolder(const fs::path& pattern) {
    std::string name = pattern.string() + "XXXXXX";
    if (!::mkdtemp(name.data()))
      throw DumpError(pattern.parent_path().string() + ": cannot create a folder there (" + std::strerror(errno) + ")");
    path_ = name;
  }
  // Removes the folder and everything written into it, ignoring errors, so a failed dump leaves no
  // scratch folder behind.
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  // Not copyable, so only one object can remove the folder.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }
  // After release the destructor removes nothing; writeDumps calls it once the folder has become
  // OUT_DIR.
  void release() { path_.clear(); }

 private:
  fs::path path_;
};

// The stream is closed before its state is checked, so a failure while flushing the last bytes
// also throws.
void writeFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) throw DumpError(file.string() + ": cannot write the file");
}

// mkdtemp makes a folder only its owner can enter; the folder the user asked for gets the mode
// any new folder of theirs gets.
void giveUsualMode(const fs::path& folder) {
  // umask can only be read by setting it, so it is set to 0 and restored at once. Example: a umask
  // of 022 gives 0755.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(folder.c_str(), 0777 & ~mask);
}

// Moves the written files from the scratch folder into an existing OUT_DIR, all or none: a file
// they replace waits in the scratch folder until every new file is in place, and goes back when
// one cannot be moved. Whatever is not a file (a folder of the same name) is never moved away.
void moveAllOrNone(const fs::path& scratch, const fs::path& out, const std::vector<TableDump>& dumps) {
  // Here the scratch folder lies inside OUT_DIR, so each rename moves a file within OUT_DIR's
  // tree.
  const fs::path replaced = scratch / ".replaced";
  std::error_code ec;
  fs::create_directory(replaced, ec);
  if (ec) throw DumpError(scratch.string() + ": cannot create a folder there (" + ec.message() + ")");
  struct Moved {
    std::string name;
    bool replacing;
  };
  std::vector<Moved> moved;
  // Takes back one completed step. The new file returns to the scratch folder, where
  // ScratchFolder's destructor removes it, and any file it replaced returns to OUT_DIR. Errors are
  // ignored because this already runs after a failure.
  const auto undo = [&](const Moved& m) {
    std::error_code ignored;
    fs::rename(out / m.name, scratch / m.name, ignored);
    if (m.replacing) fs::rename(replaced / m.name, out / m.name, ignored);
  };
  for (const TableDump& dump : dumps) {
    const fs::path target = out / dump.fileName;
    std::error_code absent;
    // symlink_status does not follow links, so a symbolic link at the target is moved aside as the
    // link itself; a folder is never moved aside.
    const fs::file_type type = fs::symlink_status(target, absent).type();
    Moved step{dump.fileName, type != fs::file_type::not_found && type != fs::file_type::directory};
    // ec is still clear here because create_directory succeeded; if the move aside fails, the
    // second rename is skipped.
    if (step.replacing) fs::rename(target, replaced / dump.fileName, ec);
    if (!ec) fs::rename(scratch / dump.fileName, target, ec);
    // On failure the current file's replaced one goes back first, then the earlier steps are
    // undone newest first, so OUT_DIR holds what it held before.
    if (ec) {
      const std::string why = ec.message();
      if (step.replacing) {
        std::error_code ignored;
        fs::rename(replaced / dump.fileName, target, ignored);
      }
      std::for_each(moved.rbegin(), moved.rend(), undo);
      throw DumpError(target.string() + ": cannot write the file (" + why + "); nothing was written");
    }
    moved.push_back(std::move(step));
  }
}

struct DumpOptions {
  std::string bankFile;
  fs::path outFolder;
  bool force = false;
};

// Every file is complete in a scratch folder before any of them reaches OUT_DIR. A new OUT_DIR
// is the scratch folder renamed; into an existing one the files are renamed one by one.
void writeDumps(const DumpOptions& options, const std::vector<TableDump>& dumps) {
  std::error_code ec;
  // An OUT_DIR given with a trailing slash, as out/, has no file name, so its parent path, out, is
  // used instead.
  const fs::path out = options.outFolder.has_filename() ? options.outFolder : options.outFolder.parent_path();
  const bool exists = fs::exists(out, ec);
  if (exists && !fs::is_directory(out, ec)) throw DumpError(out.string() + ": exists and is not a folder");
  std::vector<std::string> others;
  if (exists) {
    const std::vector<std::string> present = csvFilesIn(out);
    // Any CSV file already there needs --force, even one that no table would replace.
    if (!present.empty() && !options.force) {
      std::string list;
      for (const std::string& name : present) list += (list.empty() ? "" : ", ") + name;
      throw DumpError(out.string() + " already holds CSV files (" + list +
                      "); nothing was written. Use --force to replace the tables' files");
    }
    // These are CSV files the dump does not replace; build would read them as tables, so they are
    // named once the write succeeds.
    for (const std::string& name : present)
      if (std::ranges::none_of(dumps, [&](const TableDump& d) { return d.fileName == name; })) others.push_back(name);
  }
  // An OUT_DIR with no folder part, as plain out, is created in the current folder.
  const fs::path parent = out.parent_path().empty() ? fs::path(".") : out.parent_path();
  if (!exists && !fs::is_directory(parent, ec)) throw DumpError(parent.string() + ": no such folder");
  // Appended rather than "." + name, which GCC 12 misreads as an overlapping copy.
  std::string scratchName = ".";
  scratchName += out.filename().string();
  scratchName += '-';
  // For an existing OUT_DIR the scratch folder is made inside it. For a new one it is a hidden
  // sibling named .NAME-XXXXXX in the same parent, so that one rename turns it into OUT_DIR.
  ScratchFolder scratch(exists ? out / ".exam-bank-dump-" : parent / scratchName);
  // Every file is complete here before any reaches OUT_DIR; a failed write throws, and the
  // destructor removes the scratch folder.
  for (const TableDump& dump : dumps) writeFile(scratch.path() / dump.fileName, dump.text);
  if (!exists) {
    fs::rename(scratch.path(), out, ec);
    if (ec) throw DumpError(out.string() + ": cannot create the folder (" + ec.message() + ")");
    giveUsualMode(out);
    // The folder is OUT_DIR now, so the scratch object must no longer remove it.
    scratch.release();
  } else {
    moveAllOrNone(scratch.path(), out, dumps);
  }
  for (const std::string& name : others)
    std::cout << terminalText((out / name).string()) << ": left as it was; it is not a table of "
              << terminalText(options.bankFile) << ", but build will read it as one\n";
}

void dump(const DumpOptions& options) {
  // Every table is converted before anything is written, so a table that cannot be read leaves
  // OUT_DIR untouched.
  const std::shared_ptr<const bank::BankImage> image = importBankFile(options.bankFile);
  if (image->tables().empty()) throw DumpError(options.bankFile + ": the file holds no tables");
  std::vector<TableDump> dumps;
  for (const bank::JetTable& table : image->tables()) {
    try {
      dumps.push_back(dumpTable(*image, table));
    } catch (const DumpError& e) {
      throw DumpError(options.bankFile + ": " + e.what());
    }
  }
  writeDumps(options, dumps);
  for (const TableDump& dump : dumps) {
    // Paths are printed from OUT_DIR as the user typed it, joined with each file name.
    std::cout << terminalText((options.outFolder / dump.fileName).string()) << ": " << dump.rows << " rows\n";
    for (const std::string& note : dump.notes) std::cout << "  " << terminalText(note) << '\n';
  }
}

// Takes exactly two positional arguments, the bank file and OUT_DIR; --force is the only option.
std::optional<DumpOptions> parseOptions(int argc, char** argv) {
  DumpOptions options;
  const auto positional = sortArguments("dump", argc, argv, [&](std::string_view option, const OptionValue&) {
    if (option != "--force") return OptionUse::Unknown;
    options.force = true;
    return OptionUse::Taken;
  });
  if (!positional || positional->size() != 2) return std::nullopt;
  options.bankFile = (*positional)[0];
  options.outFolder = (*positional)[1];
  return options;
}

int runDumpCommand(int argc, char** argv) {
  const auto options = parseOptions(argc, argv);
  if (!options) return usageError(kDumpCommand);
  // The dump runs inside runReportingFailure under the name dump, and its result is the command's
  // exit status.
  return runReportingFailure("dump", [&] { dump(*options); });
}

}  // namespace

const Subcommand kDumpCommand{
    "dump", "dump BANK.mdb OUT_DIR [--force]", "write every table of an Access file to OUT_DIR/NAME.csv",
    "Writes every table of an Access file (Access 2000 and Access 97 files, whose text is read as\n"
    "GBK) to OUT_DIR/NAME.csv, so that a bank can be edited in a spreadsheet and made again with\n"
    "exam-bank build OUT_DIR BANK.mdb, which gives the same tables, types, values and NULLs.\n"
    "\n"
    "The files are UTF-8 CSV (RFC 4180, CRLF line ends). The header row names each field with\n"
    "its type, as in answer:integer or explaindate:datetime. NULL is an empty field, the empty\n"
    "text a quoted empty field (\"\"). Date-times are YYYY-MM-DD or YYYY-MM-DD HH:MM:SS; one that\n"
    "is not a whole second is written as its day count since 1899-12-30. Types that build cannot\n"
    "write are written in the nearest one it can, and dump names each such column: Yes/No as\n"
    "byte (1, 0); Currency, Single and Decimal as double; Replication ID as text; Binary as memo;\n"
    "OLE Object as an empty memo column (OLE objects are not read).\n"
    "\n"
    "The file is read by the helper bank-import under time and memory limits, so a damaged file\n"
    "gives a message, never a crash. Every file is written completely in a scratch folder before\n"
    "any reaches OUT_DIR: on failure OUT_DIR is left as it was (or not created).\n"
    "\n"
    "Options:\n"
    "  --force   write into an OUT_DIR that already holds CSV files: the tables' files are\n"
    "            replaced, other CSV files are left and named. Without it dump refuses.\n"
    "\n"
    "Exit status: 0 written, 1 the file cannot be read or OUT_DIR cannot be written, 2 usage.\n",
    runDumpCommand};

}  // namespace tools
