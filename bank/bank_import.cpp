#include "bank/bank_import.h"

#include <signal.h>
#include <unistd.h>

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

std::string lastLine(const std::string& text) {
  std::size_t end = text.find_last_not_of(" \t\r\n");
  if (end == std::string::npos) return {};
  const std::size_t start = text.find_last_of('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

std::string describeFailure(const ChildOutcome& outcome, const ImportLimits& limits, const std::string& path) {
  const std::string reading = "Reading '" + path + "' ";
  switch (outcome.end) {
    case ChildOutcome::End::TimedOut:
      return reading + "took longer than " + std::to_string(limits.wallMilliseconds) +
             " ms and was stopped; the file is probably damaged.";
    case ChildOutcome::End::OutputTooLarge:
      return reading + "was stopped: the import helper's answer grew past the memory limit of " +
             std::to_string(limits.memoryBytes) + " bytes.";
    case ChildOutcome::End::Signaled:
      if (outcome.code == SIGXCPU)
        return reading + "used more than " + std::to_string(limits.cpuSeconds) +
               " s of processor time and was stopped; the file is probably damaged.";
      return reading + "failed: the import helper ended with signal " + std::to_string(outcome.code) + " (" +
             strsignal(outcome.code) + "); the file is probably damaged.";
    case ChildOutcome::End::Exited:
      break;
  }
  const std::string why = lastLine(outcome.errors);
  return reading + "failed (the import helper exited with status " + std::to_string(outcome.code) + ")" +
         (why.empty() ? "." : ": " + why);
}

}  // namespace

std::string importHelperPath(const ImportLimits& limits) {
  return limits.helperPath.empty() ? programDirectory() + "/bank-import" : limits.helperPath;
}

std::shared_ptr<const BankImage> importBank(const ImportLimits& limits, const std::string& path,
                                            std::uint64_t fileSize, int stopFd) {
  const std::string helper = importHelperPath(limits);
  if (::access(helper.c_str(), X_OK) != 0)
    throw OpenError(PaperError::Kind::NotFound, "Cannot read '" + path + "': the import helper '" + helper + "' is missing or not executable.");
  ChildOutcome outcome;
  try {
    outcome = runChild({helper, "--cpu-seconds=" + std::to_string(limits.cpuSeconds),
                        "--memory-bytes=" + std::to_string(limits.memoryBytes), "--", path},
                       {std::chrono::milliseconds(limits.wallMilliseconds), limits.memoryBytes,
                        static_cast<std::size_t>(fileSize * kImageSizePerFileSize), stopFd});
  } catch (const std::runtime_error& e) {
    throw OpenError(PaperError::Kind::NotFound, "Cannot read '" + path + "': " + e.what() + ".");
  }
  if (outcome.end != ChildOutcome::End::Exited || outcome.code != 0)
    throw OpenError(PaperError::Kind::Damaged, describeFailure(outcome, limits, path));
  try {
    return std::make_shared<const BankImage>(std::move(outcome.output));
  } catch (const OpenError& e) {
    throw OpenError(PaperError::Kind::Damaged, "Reading '" + path + "' failed: the import helper's answer is malformed (" + e.what() + ").");
  }
}

}  // namespace bank
