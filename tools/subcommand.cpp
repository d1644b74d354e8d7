/*
 * Gives subcommands their shared handling of the command line. It offers a usage message with exit
 * status 2, and a wrapper that turns an exception from the work into a message on stderr and
 * status 1. It also offers a pass over argv that hands each option to the subcommand's own
 * takeOption and collects the remaining arguments in order.
 */
#include "tools/subcommand.h"

#include <exception>
#include <iostream>

#include "tools/terminal_text.h"

namespace tools {

int usageError(const Subcommand& command) {
  std::cerr << "usage: exam-bank " << command.synopsis << "\n(exam-bank help " << command.name
            << " tells more)\n";
  return 2;
}

int runReportingFailure(std::string_view name, const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& e) {
    // Only std::exception is caught, and its message goes through terminalText so that bytes from
    // a bank cannot drive the terminal or split the line.
    std::cerr << "exam-bank " << name << ": " << terminalText(e.what()) << '\n';
    return 1;
  }
  return 0;
}

std::optional<std::vector<std::string>> sortArguments(
    std::string_view name, int argc, char** argv,
    const std::function<OptionUse(std::string_view option, const OptionValue& value)>& takeOption) {
  std::vector<std::string> others;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A lone "-" and anything not beginning with '-' are plain arguments.
    if (!arg.starts_with('-') || arg == "-") {
      others.emplace_back(arg);
      continue;
    }
    // The value callback advances i itself, so a value an option takes is skipped by the loop; an
    // option that never calls it leaves the next argument to be sorted normally. At the end of
    // argv it gives nullptr and i stays.
    switch (takeOption(arg, [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; })) {
      case OptionUse::Taken:
        break;
      case OptionUse::Unknown:
        std::cerr << "exam-bank " << name << ": unknown option \"" << arg << "\"\n";
        return std::nullopt;
      case OptionUse::Refused:
        // Nothing is printed here, since takeOption has already said what is wrong.
        return std::nullopt;
    }
  }
  return others;
}

}  // namespace tools
