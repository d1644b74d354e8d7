/*
 * Implements the helpers the Jet 4 tests share. TempDir makes a scratch folder with mkdtemp and
 * removes it recursively when destroyed. readBack collects every table and row that bank::mdb's
 * visitor reports, and expectSameTables compares those with the written tables by position. run
 * starts a shell command and collects its combined output and exit status. examBank, quote and
 * fileText build the command lines and read the files those commands leave behind.
 */
#include "jet4_test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace jet4test {

// mkdtemp replaces the trailing XXXXXX in place, so the pattern string itself becomes the created
// path. A failure throws rather than leaving path_ empty.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "jet4test.XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

// The error_code overload stops a failed removal from throwing out of the destructor.
TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// Sorting makes the list independent of directory iteration order.
std::vector<std::string> TempDir::entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The visitor reports a table before its rows, so onRow appends to the table pushed last.
std::vector<ReadTable> readBack(const std::filesystem::path& file) {
  std::vector<ReadTable> tables;
  bank::mdb::TableVisitor visitor;
  visitor.onTable = [&](const std::string& name, const std::vector<bank::mdb::Column>& columns) {
    tables.push_back(ReadTable{name, columns, {}});
  };
  visitor.onRow = [&](const std::vector<bank::Value>& row) { tables.back().rows.push_back(row); };
  bank::mdb::readAllTables(file.string(), visitor);
  return tables;
}

namespace {

// Doubles print with 17 significant digits, so two values that differ only in the last bit show
// different text. Strings are cut to their first 60 bytes for the message.
std::string describe(const bank::Value& v) {
  if (std::holds_alternative<std::monostate>(v)) return "NULL";
  if (const auto* i = std::get_if<std::int64_t>(&v)) return "integer " + std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) {
    char text[40];
    std::snprintf(text, sizeof text, "double %.17g", *d);
    return text;
  }
  const auto& s = std::get<std::string>(v);
  return "text of " + std::to_string(s.size()) + " bytes \"" + s.substr(0, 60) + (s.size() > 60 ? "...\"" : "\"");
}

}  // namespace

// Counts are checked with ASSERT, which returns from the whole comparison before any index runs
// past the shorter side. Value reports stop after the row in which a table's tenth mismatch
// appears, so one systematic error does not flood the log.
void expectSameTables(const std::vector<jet4::Table>& written, const std::vector<ReadTable>& read) {
  ASSERT_EQ(written.size(), read.size());
  for (std::size_t t = 0; t < written.size(); ++t) {
    const jet4::Table& w = written[t];
    const ReadTable& r = read[t];
    SCOPED_TRACE("table " + w.name);
    EXPECT_EQ(w.name, r.name);
    ASSERT_EQ(w.columns.size(), r.columns.size());
    for (std::size_t c = 0; c < w.columns.size(); ++c) {
      EXPECT_EQ(w.columns[c].name, r.columns[c].name);
      EXPECT_EQ(w.columns[c].type, r.columns[c].type) << w.columns[c].name;
    }
    ASSERT_EQ(w.rows.size(), r.rows.size());
    int mismatches = 0;
    for (std::size_t i = 0; i < w.rows.size() && mismatches < 10; ++i) {
      for (std::size_t c = 0; c < w.columns.size(); ++c) {
        const bank::Value& expected = w.rows[i][c];
        if (expected == r.rows[i][c]) continue;
        ADD_FAILURE() << "row " << i << ", column " << w.columns[c].name << ": wrote " << describe(expected)
                      << ", read " << describe(r.rows[i][c]);
        ++mismatches;
      }
    }
  }
}

// timeout caps the command at 120 seconds, and 2>&1 folds stderr into the captured text. A popen
// failure returns exitCode -1 with no output, and a command that does not exit normally also
// yields -1.
RunResult run(const std::string& commandLine) {
  RunResult result;
  FILE* pipe = ::popen(("timeout 120 " + commandLine + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

RunResult examBank(const std::string& arguments) { return run(std::string(EXAM_BANK_PATH) + " " + arguments); }

// Wraps the argument in single quotes and turns each embedded quote into '\'', so it's becomes
// 'it'\''s'.
std::string quote(const std::string& argument) {
  std::string quoted = "'";
  for (const char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A type missing from kDeclaredSizes gives 0, the same size Memo and OLE declare.
unsigned declaredSize(bank::JetType type) {
  for (const DeclaredSize& s : kDeclaredSizes)
    if (s.type == type) return s.bytes;
  return 0;
}

}  // namespace jet4test
