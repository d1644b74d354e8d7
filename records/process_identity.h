#pragma once
// Which process owns a paper in progress, so that a second window on the same bank is not offered
// the paper that the first is still answering. A process is named by the boot it runs in, its
// pid and its start time, so that neither a reused pid nor a pid of an earlier boot passes for it.

#include <string>

namespace records {

// This process's name; "" when /proc cannot tell it.
std::string thisProcess();

// Whether the process so named is running now.
bool isRunning(const std::string& process);

}  // namespace records
