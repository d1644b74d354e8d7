#pragma once
// A temporary folder for a records file, records to put in it, and a way to run part of a test
// in a child process (a file-size limit, another user, a second writer, a kill).

#include <filesystem>
#include <functional>
#include <string>

#include "records/record_types.h"

namespace recordstest {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path store() const { return path_ / "theory-exam" / "records.sqlite"; }

 private:
  std::filesystem::path path_;
};

inline const records::BankName kKm1{"km1", "科目一模拟考试"};
inline const records::BankName kKm4{"km4", "科目四模拟考试"};

// A handed-in paper of count questions with ids firstId, firstId + 1, ...; every third one is
// answered wrong and every fifth left unanswered.
records::ExamRecord exam(std::int64_t handedInAt, int count = 100, std::int32_t firstId = 1);

// A paper in progress over the same questions as exam(), answered up to question answered.
records::PaperInProgress paper(std::int64_t savedAt, int count, int answered);

struct ChildOutcome {
  int exitCode = -1;   // -1 when the child did not exit normally
  std::string report;  // what the child's body returned
};

// Runs body in a forked child; an exception there is exit code 1.
ChildOutcome inChild(const std::function<std::string()>& body);

// The whole file as bytes; "" when it cannot be read.
std::string fileBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace recordstest
