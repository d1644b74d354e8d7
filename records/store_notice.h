#pragma once
// What the candidate is told, in one message, when the records file cannot be used as it is.

#include <filesystem>
#include <string>

namespace records {

enum class Problem {
  Unwritable,    // the folder or the file may not be written (or created)
  Full,          // a write failed: the disk, a quota or the file-size limit is full
  NotADatabase,  // another program's SQLite file: it is left alone
  NotAFile,      // a folder, a pipe, a device or a broken link: it is left alone
  Damaged,       // an SQLite file that cannot be read through
  Newer,         // written by a newer version of the program: only read
  Busy,          // another process kept the file locked for longer than the store waits
  Other,
};

// Why this run keeps no records (or, for Newer, only reads them), naming the file; detail is
// SQLite's or the system's own words, kept for whoever has to look into it.
std::string problemNotice(Problem problem, const std::filesystem::path& file, const std::string& detail);

// A damaged file was moved aside to aside and a new one started.
std::string movedAsideNotice(const std::filesystem::path& aside);

// Writes have waited longer than a write may for another process to free the file; they are
// kept in memory and written once it is free.
std::string waitingNotice(const std::filesystem::path& file);

// A paper in progress could not be read back, or held values no paper has: it was dropped, and
// the rest of the records are kept as they were.
std::string droppedPaperNotice();

}  // namespace records
