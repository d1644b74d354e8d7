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

#include "bank/clock.h"
#include "bank/paper.h"
#include "bank/paper_draw.h"
#include "bank/paper_query.h"
#include "bank/paper_seed.h"
#include "bank/question_bank.h"
#include "bank/record_set.h"
#include "tools/seed_option.h"

namespace tools {
namespace {

constexpr const char* kUsage = "usage: exam-bank paper BANK_DIR [--seeds A,B,C] [--query]";

struct PaperOptions {
  std::string bankFolder;
  std::vector<double> seeds;  // empty: drawn from the clock as the program does
  bool printQuery = false;
};

std::optional<PaperOptions> parseOptions(const std::vector<std::string>& args) {
  PaperOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--query") {
      options.printQuery = true;
    } else if (args[i] == "--seeds") {
      const auto seeds = i + 1 < args.size() ? parseSeeds(args[++i]) : std::nullopt;
      if (!seeds) {
        std::cerr << "exam-bank paper: " << kSeedsProblem << '\n';
        return std::nullopt;
      }
      options.seeds = *seeds;
    } else if (options.bankFolder.empty() && !args[i].empty() && args[i][0] != '-') {
      options.bankFolder = args[i];
    } else {
      std::cerr << "exam-bank paper: unexpected argument \"" << args[i] << "\"\n" << kUsage << '\n';
      return std::nullopt;
    }
  }
  if (options.bankFolder.empty()) {
    std::cerr << kUsage << '\n';
    return std::nullopt;
  }
  return options;
}

// One question a line: tabs and line breaks inside a title would break the columns.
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

const char* typeName(bank::QuestionType type) {
  switch (type) {
    case bank::Judgement: return "judgement";
    case bank::SingleChoice: return "single-choice";
    case bank::MultipleChoice: return "multiple-choice";
  }
  return "other";
}

// "0 of 40 judgement questions, ..." for each block that holds fewer questions than it asks for.
std::string shortBlocks(const bank::Paper& paper) {
  std::string said;
  for (const bank::PaperBlock& block : bank::paperBlocks(*paper.settings.subject)) {
    const auto drawn = std::count_if(paper.questions.begin(), paper.questions.end(),
                                     [&](const bank::Question& q) { return q.type == block.type; });
    if (drawn >= block.size) continue;
    said += (said.empty() ? "" : ", ") + std::to_string(drawn) + " of " + std::to_string(block.size) + " " +
            typeName(block.type) + " questions (type " + std::to_string(block.type) + ")";
  }
  return said;
}

bool isOpenFailure(bank::PaperError::Kind kind) {
  using Kind = bank::PaperError::Kind;
  return kind == Kind::NotFound || kind == Kind::NotAccessFile || kind == Kind::Damaged;
}

int drawPaper(const PaperOptions& options) {
  bank::SystemClock clock;
  bank::ClockSeedSource clockSeeds(clock);
  std::optional<bank::FixedSeedSource> fixedSeeds;
  if (!options.seeds.empty()) fixedSeeds.emplace(options.seeds);
  bank::SeedSource& seeds = fixedSeeds ? static_cast<bank::SeedSource&>(*fixedSeeds) : clockSeeds;

  bank::Connection connection;
  const bank::DrawResult result = bank::buildPaper(connection, options.bankFolder, seeds);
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

}  // namespace

int runPaperCommand(int argc, char** argv) {
  const auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) return 2;
  return drawPaper(*options);
}

}  // namespace tools
