#include "records/process_identity.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace records {
namespace {

std::string firstLine(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// Field 22 of /proc/<pid>/stat, the start time in clock ticks since boot. The command name
// (field 2) may hold blanks and parentheses, so the fields are counted after its last ')'.
std::string startTime(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return {};
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  for (int number = 3; number <= 22 && fields >> field; ++number) {
    if (number == 22) return field;
  }
  return {};
}

std::string processName(const std::string& pid) {
  const std::string boot = firstLine("/proc/sys/kernel/random/boot_id");
  const std::string start = startTime(pid);
  if (boot.empty() || start.empty()) return {};
  return boot + "/" + pid + "/" + start;
}

}  // namespace

std::string thisProcess() { return processName(std::to_string(getpid())); }

bool isRunning(const std::string& process) {
  const auto first = process.find('/');
  const auto second = process.rfind('/');
  if (first == std::string::npos || second == first) return false;
  return processName(process.substr(first + 1, second - first - 1)) == process;
}

}  // namespace records
