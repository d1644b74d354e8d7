/*
 * Builds what the records tests stand on: a private temporary folder that is later widened and
 * removed with everything under it, sample handed-in papers and papers in progress whose questions
 * carry real fingerprints, and a fork-based runner that returns a child's text and exit code
 * through a pipe. exam() and paper() both build their questions with question(), so the same id
 * gets the same fingerprint in either. The folder's destructor deletes the whole tree, so anything
 * opened inside it must be closed before the folder goes.
 */
#include "store_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "records/fingerprint.h"

namespace recordstest {
namespace fs = std::filesystem;

// mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable string passed
// through data(). It creates the folder with owner-only rights, which is why the permissions below
// widen it afterwards.
TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "records-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  // Open to the unprivileged user that the read-only cases run as.
  fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
}

// Errors are gathered in error and ignored, so the destructor never throws. Owner rights are added
// back to the top folder and to each subfolder before remove_all runs, because a test may have
// made a folder unreadable or unwritable. Setting the rights inside the loop lets the iterator
// then go down into a folder it could not have opened before.
TempFolder::~TempFolder() {
  std::error_code error;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
  for (const auto& entry : fs::recursive_directory_iterator(path_, error))
    if (entry.is_directory(error)) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(path_, error);
}

namespace {

// Every generated question has the title 题目 plus its id, the same four options and answer 1, so
// its fingerprint depends on the id alone.
records::PaperQuestion question(std::int32_t id) {
  const std::string title = "题目" + std::to_string(id);
  return {id, records::fingerprint(title, {"甲", "乙", "丙", "丁"}, 1)};
}

}  // namespace

// Each index i is unanswered (answer 0) when i % 5 == 4, otherwise wrong (answer 2) when i % 3 ==
// 2, otherwise right (answer 1) and scored. With the default 100 questions this gives 20
// unanswered, 27 wrong and a score of 53, so passed is false.
records::ExamRecord exam(std::int64_t handedInAt, int count, std::int32_t firstId) {
  records::ExamRecord record;
  record.handedInAt = handedInAt;
  record.seeds = {0.25, 0.5, 0.75};
  for (int i = 0; i < count; ++i) {
    const auto [id, fingerprint] = question(firstId + i);
    const bool unanswered = i % 5 == 4;
    const bool wrong = !unanswered && i % 3 == 2;
    record.questions.push_back({id, fingerprint, unanswered ? 0 : (wrong ? 2 : 1), !unanswered && !wrong});
    if (record.questions.back().right) record.score += 1;
  }
  record.passed = record.score >= 90;
  record.secondsUsed = 1234;
  return record;
}

// Questions take ids 1 to count, the same as exam() with firstId 1. The answered ones get answers
// cycling 1, 2, 3, 4 and 2 looks each. paper(100, 50, 3) gives current 4 and 2700 - 60 = 2640
// seconds left.
records::PaperInProgress paper(std::int64_t savedAt, int count, int answered) {
  records::PaperInProgress progress;
  progress.savedAt = savedAt;
  progress.seeds = {0.125, 0.375, 0.625};
  for (int i = 0; i < count; ++i) {
    progress.questions.push_back(question(i + 1));
    progress.answers.push_back(i < answered ? 1 + i % 4 : 0);
    progress.looks.push_back(i < answered ? 2 : 0);
  }
  progress.current = answered + 1;
  progress.secondsLeft = 2700 - 20 * answered;
  return progress;
}

// The child closes its read end, runs body and writes the report in a loop, because a single write
// may take only part of it. It leaves through _exit, which skips the atexit handlers and the stdio
// buffers inherited from the parent, so they are not run or flushed a second time in the copy.
ChildOutcome inChild(const std::function<std::string()>& body) {
  int channel[2];
  if (pipe(channel) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    close(channel[0]);
    int code = 0;
    std::string report;
    try {
      report = body();
    } catch (...) {
      // The report stays empty when body throws.
      code = 1;
    }
    for (std::size_t done = 0; done < report.size();) {
      const ssize_t n = write(channel[1], report.data() + done, report.size() - done);
      // A failed or zero-length write stops the loop, and the parent then receives a shortened
      // report.
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    _exit(code);
  }
  // The parent must close its own write end, or read would never see end of file after the child
  // exits.
  close(channel[1]);
  ChildOutcome outcome;
  char buffer[4096];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) outcome.report.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  // waitpid reaps the child. exitCode keeps -1 when the child was ended by a signal.
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}

// A stream that failed to open yields an empty range, so a missing file gives "".
std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Missing parent folders are created, and an existing file is cut to the new bytes.
void writeBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace recordstest
