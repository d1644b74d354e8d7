// exam-bank: the bank keepers' tool. Each subcommand gets the arguments from its own name on.

#include <array>
#include <iostream>
#include <string_view>

#include "tools/build_command.h"
#include "tools/check_command.h"
#include "tools/dump_command.h"
#include "tools/paper_command.h"
#include "tools/print_command.h"
#include "tools/subcommand.h"

namespace {

using tools::Subcommand;

// The Subcommands list in the overview follows this order, and find searches the array by name.
const std::array<const Subcommand*, 5> kSubcommands{&tools::kBuildCommand, &tools::kDumpCommand,
                                                    &tools::kCheckCommand, &tools::kPaperCommand,
                                                    &tools::kPrintCommand};

constexpr std::string_view kOverview =
    "exam-bank: the bank keepers' tool for the driving theory mock exam.\n"
    "A bank is a folder that holds data.mdb (a Microsoft Access file with the tables config and\n"
    "shiti) and a folder picture/ with the questions' pictures. exam-bank makes a bank from CSV\n"
    "files, writes a bank's tables back out as CSV, checks a bank for the problems candidates\n"
    "would meet, and shows or prints the paper a bank draws. It reads .mdb files through the\n"
    "helper bank-import that lies beside it, so a damaged file ends in a message, not a crash.\n";

constexpr std::string_view kOptionsAndStatus =
    "Options:\n"
    "  -h, --help      print this help and exit\n"
    "  --version       print the version and exit\n"
    "  exam-bank help SUBCOMMAND, or exam-bank SUBCOMMAND --help, describes one subcommand.\n"
    "\n"
    "Exit status: 0 success, 1 the work failed (a bad source, an unreadable bank, a bank with\n"
    "errors for check), 2 a usage error (an unknown subcommand or option, missing arguments).\n";

// Goes to stdout when asked for and to stderr as part of a usage error.
void printOverview(std::ostream& out) {
  out << "usage: exam-bank SUBCOMMAND ARGUMENTS...\n       exam-bank --help | --version | help SUBCOMMAND\n\n"
      << kOverview << "\nSubcommands:\n";
  for (const Subcommand* s : kSubcommands) out << "  " << s->synopsis << "\n      " << s->summary << '\n';
  out << '\n' << kOptionsAndStatus;
}

const Subcommand* find(std::string_view name) {
  for (const Subcommand* s : kSubcommands)
    if (s->name == name) return s;
  return nullptr;
}

// Prints the usage line and full help of one subcommand to stdout.
void printHelp(const Subcommand& s) { std::cout << "usage: exam-bank " << s.synopsis << "\n\n" << s.help; }

int unknownSubcommand(std::string_view name) {
  std::cerr << "exam-bank: unknown subcommand \"" << name << "\"\n";
  printOverview(std::cerr);
  return 2;
}

bool isHelpOption(std::string_view arg) { return arg == "--help" || arg == "-h"; }

}  // namespace

int main(int argc, char** argv) {
  // With no subcommand the overview goes to stderr, and the status is 2, a usage error.
  if (argc < 2) {
    printOverview(std::cerr);
    return 2;
  }
  const std::string_view first = argv[1];
  if (isHelpOption(first)) {
    printOverview(std::cout);
    return 0;
  }
  if (first == "--version") {
    std::cout << "exam-bank " << THEORY_VERSION << '\n';
    return 0;
  }
  // "help" alone prints the overview, and "help NAME" prints NAME's help or an unknown-subcommand
  // error. More arguments, as in "help dump check", are a usage error with status 2.
  if (first == "help") {
    if (argc == 2) {
      printOverview(std::cout);
      return 0;
    }
    const Subcommand* s = argc == 3 ? find(argv[2]) : nullptr;
    if (!s) return argc == 3 ? unknownSubcommand(argv[2]) : (printOverview(std::cerr), 2);
    printHelp(*s);
    return 0;
  }
  // Anything starting with a dash that is not one of the options above is an unknown option, not a
  // subcommand name.
  if (first.starts_with('-')) {
    std::cerr << "exam-bank: unknown option \"" << first << "\"\n";
    printOverview(std::cerr);
    return 2;
  }
  const Subcommand* s = find(first);
  if (!s) return unknownSubcommand(first);
  // A -h or --help anywhere after the subcommand prints its help and exits 0 without running it,
  // as in "exam-bank dump a.mdb out --help".
  for (int i = 2; i < argc; ++i) {
    if (isHelpOption(argv[i])) {
      printHelp(*s);
      return 0;
    }
  }
  return s->run(argc - 1, argv + 1);
}
