// exam-bank: the bank keepers' tool. Each subcommand gets the arguments from its own name on.

#include <array>
#include <iostream>
#include <string_view>

#include "tools/build_command.h"
#include "tools/paper_command.h"

namespace {

struct Subcommand {
  std::string_view name;
  int (*run)(int argc, char** argv);
  std::string_view usage;
};

constexpr std::array kSubcommands{
    Subcommand{"build", tools::runBuildCommand,
               "build SOURCE_DIR OUT.mdb   make a bank with one table per NAME.csv in SOURCE_DIR"},
    Subcommand{"paper", tools::runPaperCommand,
               "paper BANK_DIR [--seeds A,B,C] [--query]   print the paper the bank draws"},
};

int usage() {
  std::cerr << "usage: exam-bank SUBCOMMAND ARGUMENTS...\nsubcommands:\n";
  for (const Subcommand& s : kSubcommands) std::cerr << "  " << s.usage << '\n';
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  for (const Subcommand& s : kSubcommands) {
    if (s.name == argv[1]) return s.run(argc - 1, argv + 1);
  }
  std::cerr << "exam-bank: unknown subcommand \"" << argv[1] << "\"\n";
  return usage();
}
