/*
 * Implements the "paper" subcommand. It parses one bank folder plus the --seeds and --query
 * options, draws a paper through drawPaperWithSeeds and prints either its query or one
 * tab-separated line per question. The exit status comes from the draw's problem: a problem that
 * leaves no paper gives 1, and any other problem is reported after the paper with status 0. Bad
 * arguments go to usageError.
 */
#include "tools/paper_command.h"

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bank/paper.h"
#include "tools/paper_problem.h"
#include "tools/terminal_text.h"
#include "tools/seed_option.h"

namespace tools {
namespace {

struct PaperOptions {
  std::string bankFolder;
  std::vector<double> seeds;  // empty: drawn from the clock as the program does
  bool printQuery = false;
};

// sortArguments passes each option to the callback. --seeds leaves its result to takeSeeds, and
// unknown options are reported back. Exactly one non-empty positional argument is required,
// otherwise the caller shows usage.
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
    // Only --query falls through to this line.
    return OptionUse::Taken;
  });
  if (!positional || positional->size() != 1 || positional->front().empty()) return std::nullopt;
  options.bankFolder = positional->front();
  return options;
}

// Questions are numbered from 1 in paper order. Only the title goes through terminalText; the id,
// type and answer are printed as they are.
void printPaper(const bank::Paper& paper) {
  int number = 0;
  for (const bank::Question& q : paper.questions) {
    std::cout << ++number << '\t' << q.id << '\t' << q.type << '\t' << q.answer << '\t' << terminalText(q.title) << '\n';
  }
}

int drawPaper(const PaperOptions& options) {
  const bank::DrawResult result = drawPaperWithSeeds(options.bankFolder, options.seeds);
  // --query wins over any problem and exits 0. When no query was built (an empty string), the
  // normal path runs instead.
  if (options.printQuery && !result.paper.query.empty()) {
    std::cout << result.paper.query << '\n';
    return 0;
  }
  const std::optional<PaperProblem> problem = paperProblem(result);
  // When the problem means no paper, nothing goes to stdout. Other problems are printed to stderr
  // after the paper.
  if (problem && problem->noPaper) {
    std::cerr << "exam-bank paper: " << terminalText(problem->text) << '\n';
    return 1;
  }
  printPaper(result.paper);
  if (problem) std::cerr << "exam-bank paper: " << terminalText(problem->text) << '\n';
  return 0;
}

int runPaperCommand(int argc, char** argv) {
  const auto options = parseOptions(argc, argv);
  if (!options) return usageError(kPaperCommand);
  return drawPaper(*options);
}

}  // namespace

// The long help states the exit statuses: drawPaper gives 0 or 1, and usage errors go through
// usageError.
const Subcommand kPaperCommand{
    "paper", "paper BANK_DIR [--seeds A,B,C] [--query]", "show the paper a bank draws, one question a line",
    "Draws a paper from BANK_DIR/data.mdb exactly as the exam program does and prints it, one\n"
    "question a line: its position on the paper, id, type, answer and title, separated by tabs.\n"
    "A character in a title that does not print (a tab, a line break, a control character) is\n"
    "shown escaped, as \\x0a.\n"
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
