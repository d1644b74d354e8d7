#include "bank/bank_import.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "bank/bank_errors.h"
#include "bank/bank_image.h"
#include "bank/child_process.h"
#include "bank/question_bank.h"

namespace bank {
namespace {

// An image takes a little more room than the .mdb it came from; reserving twice the file size
// lets it arrive without reallocation, and untouched reserved pages cost nothing.
constexpr std::uint64_t kImageSizePerFileSize = 2;

// What the helper may use grows with the file. A healthy bank needs a small fraction of each
// budget (the README gives the figures), so a damaged small bank that sends libmdb round in a
// loop is stopped within a couple of seconds, and a large one still has room on a busy machine.
constexpr std::uint64_t kWallMillisecondsPerMegabyte = 2000;
constexpr std::uint64_t kMemoryBytesPerFileByte = 32;
// A large file gets no more than this unless its base is larger already.
constexpr std::uint64_t kMostWallMilliseconds = 20000;
constexpr std::uint64_t kMostMemoryBytes = 1ull << 30;

std::uint64_t grown(std::uint64_t base, std::uint64_t growth, std::uint64_t most) {
  return std::min(base + growth, std::max(base, most));
}

std::string lastLine(const std::string& text) {
  std::size_t end = text.find_last_not_of(" \t\r\n");
  if (end == std::string::npos) return {};
  const std::size_t start = text.find_last_of('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

std::string sentence(const std::string& text) { return text.ends_with('.') ? text : text + "."; }

std::string describeFailure(const ChildOutcome& outcome, const ImportBudget& budget, const std::string& path) {
  const std::string reading = "Reading '" + path + "' ";
  // The helper's own words, when it had any; stderr is only the last resort, as libmdb
  // clutters it.
  const std::string why = lastLine(outcome.message.empty() ? outcome.errors : outcome.message);
  switch (outcome.end) {
    case ChildOutcome::End::TimedOut:
      return reading + "took longer than " + std::to_string(budget.wallMilliseconds) +
             " ms and was stopped; the file is probably damaged.";
    case ChildOutcome::End::OutputTooLarge:
      return reading + "was stopped: the import helper's answer grew past the memory limit of " +
             std::to_string(budget.memoryBytes) + " bytes.";
    case ChildOutcome::End::Signaled:
      if (outcome.code == SIGXCPU)
        return reading + "used more than " + std::to_string(budget.cpuSeconds) +
               " s of processor time and was stopped; the file is probably damaged.";
      if (!outcome.message.empty()) return reading + "failed: " + sentence(why);
      return reading + "failed: the import helper ended with signal " + std::to_string(outcome.code) + " (" +
             strsignal(outcome.code) + "); the file is probably damaged.";
    case ChildOutcome::End::Exited:
      break;
  }
  return reading + "failed (the import helper exited with status " + std::to_string(outcome.code) + ")" +
         (why.empty() ? "." : ": " + why);
}

}  // namespace

ImportBudget importBudget(const ImportLimits& limits, std::uint64_t fileSize) {
  ImportBudget budget;
  budget.wallMilliseconds = static_cast<int>(grown(static_cast<std::uint64_t>(limits.wallMilliseconds),
                                                   fileSize * kWallMillisecondsPerMegabyte * kHelperSlowdown / (1 << 20),
                                                   kMostWallMilliseconds * kHelperSlowdown));
  // The processor-time limit only backs up the wall clock, for a helper the parent cannot stop.
  budget.cpuSeconds = (budget.wallMilliseconds + 999) / 1000;
  budget.memoryBytes = grown(limits.memoryBytes, fileSize * kMemoryBytesPerFileByte, kMostMemoryBytes);
  return budget;
}

std::string helperOfProgramIn(const std::string& programDirectory) {
  const std::string beside = programDirectory + "/bank-import";
  if (::access(beside.c_str(), X_OK) == 0) return beside;
  return (std::filesystem::path(programDirectory) / THEORY_HELPER_FROM_PROGRAM / "bank-import").lexically_normal().string();
}

std::string importHelperPath(const ImportLimits& limits) {
  return limits.helperPath.empty() ? helperOfProgramIn(programDirectory()) : limits.helperPath;
}

namespace {

std::vector<std::string> helperArguments(const std::string& helper, const ImportBudget& budget,
                                         const std::string& path, const TableList& tables) {
  std::vector<std::string> arguments{helper, "--cpu-seconds=" + std::to_string(budget.cpuSeconds),
                                     "--memory-bytes=" + std::to_string(budget.memoryBytes),
                                     "--message-fd=" + std::to_string(kChildMessageFd)};
  for (const std::string& table : tables) arguments.push_back("--table=" + table);
  arguments.push_back("--");
  arguments.push_back(path);
  return arguments;
}

}  // namespace

std::shared_ptr<const BankImage> importBank(const ImportLimits& limits, const std::string& path,
                                            std::uint64_t fileSize, const TableList& tables, int stopFd) {
  const std::string helper = importHelperPath(limits);
  if (::access(helper.c_str(), X_OK) != 0)
    throw OpenError(PaperError::Kind::NoHelper, "Cannot read '" + path + "': the import helper '" + helper + "' is missing or not executable.");
  const ImportBudget budget = importBudget(limits, fileSize);
  ChildOutcome outcome;
  try {
    outcome = runChild(helperArguments(helper, budget, path, tables),
                       {std::chrono::milliseconds(budget.wallMilliseconds), budget.memoryBytes,
                        static_cast<std::size_t>(fileSize * kImageSizePerFileSize), stopFd});
  } catch (const ChildStopped&) {
    throw OpenError(PaperError::Kind::Stopped, "Reading '" + path + "' was stopped before it ended.");
  } catch (const std::runtime_error& e) {
    throw OpenError(PaperError::Kind::NoHelper, "Cannot read '" + path + "': " + e.what() + ".");
  }
  if (outcome.end != ChildOutcome::End::Exited || outcome.code != 0)
    throw OpenError(PaperError::Kind::Damaged, describeFailure(outcome, budget, path));
  try {
    return std::make_shared<const BankImage>(std::move(outcome.output));
  } catch (const OpenError& e) {
    throw OpenError(PaperError::Kind::Damaged, "Reading '" + path + "' failed: the import helper's answer is malformed (" + e.what() + ").");
  }
}

}  // namespace bank
