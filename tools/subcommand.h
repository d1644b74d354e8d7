#pragma once
// One subcommand of exam-bank: its name, how it is called, what it does and how it runs. The
// texts are what `exam-bank --help` and `exam-bank help NAME` print, so each says everything a
// bank keeper needs; the manual page says the same at more length.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Runs a subcommand's work: 0 when it ends, 1 when it throws, which is said on stderr as
// "exam-bank NAME: WHAT".
int runReportingFailure(std::string_view name, const std::function<void()>& work);

// What a subcommand makes of one of its options.
enum class OptionUse { Taken, Unknown, Refused };
// Gives the argument after the option, taking it up; nullptr at the end of the line.
using OptionValue = std::function<const char*()>;

// Sorts a subcommand's arguments (argv[1] on) into its options and the others, which it gives in
// order. takeOption sees each argument that begins with '-', but "-" alone, which names a file;
// on Refused it has said on stderr what is wrong. An unknown option is said there as
// "exam-bank NAME: unknown option "ARG"". Nothing after either.
std::optional<std::vector<std::string>> sortArguments(
    std::string_view name, int argc, char** argv,
    const std::function<OptionUse(std::string_view option, const OptionValue& value)>& takeOption);

}  // namespace tools
