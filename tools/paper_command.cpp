#include "tools/paper_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bank/paper.h"
#include "bank/paper_query.h"
#include "bank/question_bank.h"
#include "tools/seed_option.h"

namespace tools {
namespace {

struct PaperOptions {
  std::string bankFolder;
  std::vector<double> seeds;  // empty: drawn from the clock as the program does
  bool printQuery = false;
};

std::optional<PaperOptions> parseOptions(int argc, char** argv) {
  PaperOptions options;
  const auto positional = sortArguments("paper", argc, argv, [&](std::string_view option, const OptionValue& value) {
    if (option == "--query") {
      options.printQuery = true;
    } else if (option == "--seeds") {
      return takeSeeds("paper", value, options.seeds);
    } else {
      return OptionUse::Unknown;
    }
    return OptionUse::Taken;
  });
  if (!positional || positional->size() != 1 || positional->front().empty()) return std::nullopt;
  options.bankFolder = positional->front();
  return options;
}

std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

void printPaper(const bank::Paper& paper) {
  int number = 0;
  for (const bank::Question& q : paper.questions) {
    std::cout << ++number << '\t' << q.id << '\t' << q.type << '\t' << q.answer << '\t' << oneLine(q.title) << '\n';
  }
}

// "0 of 40 judgement questions, ..." for each block that holds fewer questions than it asks for.
std::string shortBlocks(const bank::Paper& paper) {
  std::string said;
  for (const bank::PaperBlock& block : bank::paperBlocks(*paper.settings.subject)) {
    const auto drawn = std::count_if(paper.questions.begin(), paper.questions.end(),
                                     [&](const bank::Question& q) { return q.type == block.type; });
    if (drawn >= block.size) continue;
    said += (said.empty() ? "" : ", ") + std::to_string(drawn) + " of " + std::to_string(block.size) + " " +
            bank::questionTypeName(block.type) + " questions (type " + std::to_string(block.type) + ")";
  }
  return said;
}

bool isOpenFailure(bank::PaperError::Kind kind) {
  using Kind = bank::PaperError::Kind;
  return kind != Kind::MissingTable && kind != Kind::MissingField;
}

int drawPaper(const PaperOptions& options) {
  const bank::DrawResult result = drawPaperWithSeeds(options.bankFolder, options.seeds);
  if (const auto& error = result.error) {
    std::cerr << "exam-bank paper: " << (isOpenFailure(error->kind) ? "cannot open the bank " : "no paper from the bank ")
              << error->file << ": " << error->detail << '\n';
    return 1;
  }
  const bank::Paper& paper = result.paper;
  if (!paper.settings.subject) {
    std::cerr << "exam-bank paper: the bank draws no paper: config's ksmode is \"" << paper.settings.ksmode
              << "\", not \"km1\" or \"km4\"\n";
    return 1;
  }
  if (options.printQuery) {
    std::cout << paper.query << '\n';
    return 0;
  }
  if (paper.questions.empty()) {
    std::cerr << "exam-bank paper: the paper is empty: the bank gave " << shortBlocks(paper) << '\n';
    return 1;
  }
  printPaper(paper);
  if (const std::string missing = shortBlocks(paper); !missing.empty())
    std::cerr << "exam-bank paper: the paper is short: the bank gave " << missing << '\n';
  return 0;
}

int runPaperCommand(int argc, char** argv) {
  const auto options = parseOptions(argc, argv);
  if (!options) return usageError(kPaperCommand);
  return drawPaper(*options);
}

}  // namespace

const Subcommand kPaperCommand{
    "paper", "paper BANK_DIR [--seeds A,B,C] [--query]", "show the paper a bank draws, one question a line",
    "Draws a paper from BANK_DIR/data.mdb exactly as the exam program does and prints it, one\n"
    "question a line: its position on the paper, id, type, answer and title, separated by tabs.\n"
    "\n"
    "Options:\n"
    "  --seeds A,B,C   the three paper seeds, decimal numbers in (0, 1] such as\n"
    "                  0.1234567,0.7654321,0.5; the same seeds always draw the same paper.\n"
    "                  Without it the seeds are drawn from the clock, as the program does.\n"
    "  --query         print the Jet SQL query that draws the paper instead of the paper\n"
    "\n"
    "Exit status: 0 a paper was drawn, 1 the bank cannot be opened or draws no paper (its\n"
    "config's ksmode is not km1 or km4), 2 usage.\n",
    runPaperCommand};

}  // namespace tools
