#pragma once
// One CSV source file of a bank: a header row of field names, then one record per row.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/jet4/jet4_writer.h"

namespace tools {

struct SourceTable {
  std::filesystem::path file;
  jet4::Table table;               // named after the file, without ".csv"
  std::vector<std::size_t> lines;  // the line each row starts on
};

// The message names the file and, where it is about one place, the line and the field.
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole file as bytes. Throws SourceError when it is not a regular file or cannot be read.
std::string readSourceFile(const std::filesystem::path& file);

// "FILE: line L, field F" (line 0 and an empty field are left out).
std::string sourcePlace(const std::filesystem::path& file, std::size_t line, const std::string& field);

// NAME.csv, the extension in any letter case: the files a bank's tables are kept in.
bool isCsvFileName(const std::filesystem::path& file);

// A header field is "name" or "name:type". Throws SourceError.
SourceTable readSourceTable(const std::filesystem::path& file);

}  // namespace tools
