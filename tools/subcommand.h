#pragma once
// One subcommand of exam-bank: its name, how it is called, what it does and how it runs. The
// texts are what `exam-bank --help` and `exam-bank help NAME` print, and the manual page is
// written from them, so each says everything a bank keeper needs.

#include <string_view>

namespace tools {

struct Subcommand {
  std::string_view name;
  std::string_view synopsis;  // "build SOURCE_DIR OUT.mdb"
  std::string_view summary;   // one line for the list of subcommands
  std::string_view help;      // the full description, options and exit status
  // argv[0] is the subcommand's name. Returns the exit status: 0 done, 1 failed, 2 usage.
  int (*run)(int argc, char** argv);
};

// Prints "usage: exam-bank SYNOPSIS" and a pointer to the help to stderr; returns 2.
int usageError(const Subcommand& command);

}  // namespace tools
