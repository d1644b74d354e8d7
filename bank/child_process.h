#pragma once
// Runs a program to completion with its stdout and stderr captured, under a wall-clock limit.
// The program also gets a channel of its own for saying why it failed: file descriptor 3, which
// nothing but the program's own code writes to, so that what libraries print on stdout or
// stderr cannot bury its words.

#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace bank {

struct ChildOutcome {
  enum class End { Exited, Signaled, TimedOut, OutputTooLarge };
  End end = End::Exited;
  int code = 0;  // the exit status, or the signal that ended the child
  std::vector<unsigned char> output;
  std::string errors;   // the end of stderr
  std::string message;  // the start of what the program wrote to file descriptor 3
};

struct ChildLimits {
  std::chrono::milliseconds wallTime;
  std::size_t maxOutput;
  std::size_t expectedOutput = 0;  // room set aside for stdout up front, to spare reallocations
  int stopFd = -1;                  // once readable, the child is killed and runChild throws
};

// runChild was stopped through stopFd; the child is gone.
class ChildStopped : public std::runtime_error {
 public:
  ChildStopped() : std::runtime_error("stopped before it ended") {}
};

// The child's descriptor of the message channel.
inline constexpr int kChildMessageFd = 3;

// argv[0] is the program's path. The child is killed when it runs past the wall time or writes
// more than maxOutput bytes to stdout. Throws ChildStopped when it is stopped through stopFd and
// std::runtime_error when it cannot be started.
ChildOutcome runChild(const std::vector<std::string>& argv, const ChildLimits& limits);

}  // namespace bank
