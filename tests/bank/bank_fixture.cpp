/*
 * Helpers that build test banks. questions makes lists of numbered questions, and shitiCsv and
 * configCsv turn them and the settings into CSV text with typed header fields. TempBank owns a
 * fresh temporary folder: each build writes one CSV per table into its source subfolder, then runs
 * the exam-bank program to produce data.mdb beside it. The folder is removed with the object.
 */
#include "bank_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testbank {
namespace {
namespace fs = std::filesystem;

// One row per question. The four item columns are always A, B, C and D; only the title and picture
// go through csvField.
std::string shitiCsv(const std::vector<Question>& shiti) {
  std::string csv =
      "id:long,type:integer,title:memo,item1,item2,item3,item4,picture,answer:long,"
      "explainid:long\n";
  for (const Question& q : shiti) {
    csv += std::to_string(q.id) + ',' + std::to_string(q.type) + ',' + csvField(q.title) +
           ",A,B,C,D," + csvField(q.picture) + ',' + std::to_string(q.answer) + ',' +
           std::to_string(q.explainid) + '\n';
  }
  return csv;
}

// Writes a single data row. explaindate is written unquoted, so an empty value leaves the field
// empty.
std::string configCsv(const Settings& settings) {
  return "ksmode,explaindate:datetime,title\n" + csvField(settings.ksmode) + ',' +
         settings.explaindate + ',' + csvField(settings.title) + '\n';
}

// The argv pointers point into args, which must stay alive until execv has run. args[0] must be a
// path, because execv does not search PATH.
void run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    execv(argv[0], argv.data());
    // _exit rather than exit, so the child does not run the parent's exit handlers or flush copied
    // stdio buffers. The parent then sees status 127 and throws.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Death by a signal or any nonzero status counts as failure; the message names the output file,
  // which is the last argument.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("exam-bank build failed for " + args.back());
  }
}

}  // namespace

std::vector<Question> questions(std::int32_t type, std::int32_t firstId, int count,
                                std::int32_t answer) {
  std::vector<Question> result;
  for (int i = 0; i < count; ++i) {
    // For example, firstId 10 and count 3 give ids 10, 11 and 12, titled "type T id 10" and so on.
    const std::int32_t id = firstId + i;
    result.push_back({id, type, "type " + std::to_string(type) + " id " + std::to_string(id),
                      answer, "", 0});
  }
  return result;
}

std::string csvField(const std::string& value) {
  // A quote is doubled and the whole field is wrapped in quotes, so a"b becomes "a""b"; fields
  // without a comma, quote, CR or LF stay bare.
  if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A stream that failed to open yields no characters, so an unreadable file gives "".
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TempBank::TempBank() {
  // mkdtemp rewrites the XXXXXX in place, so afterwards the pattern holds the created folder's
  // path.
  std::string pattern = (fs::temp_directory_path() / "paper-bank-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  folder_ = pattern;
}

TempBank::~TempBank() {
  std::error_code error;
  // The error_code overload is used so that the destructor does not throw.
  fs::remove_all(folder_, error);
}

void TempBank::build(const Settings& settings, const std::vector<Question>& shiti) {
  buildTables({{"config", configCsv(settings)}, {"shiti", shitiCsv(shiti)}});
}

void TempBank::buildTables(const std::map<std::string, std::string>& csvByTable) {
  const fs::path source = fs::path(folder_) / "source";
  // Clears the source folder first, so CSV files left by an earlier build of other tables are not
  // built in again.
  fs::remove_all(source);
  fs::create_directories(source);
  // Each ofstream is a temporary that closes at the end of the statement, so every file is
  // complete before the build runs.
  for (const auto& [table, csv] : csvByTable) std::ofstream(source / (table + ".csv")) << csv;
  run({EXAM_BANK_PATH, "build", source.string(), folder_ + "/data.mdb"});
}

}  // namespace testbank
