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
#include "bank/error_reporter.h"
#include "bank/paper_builder.h"
#include "bank/paper_query.h"
#include "bank/paper_seed.h"
#include "bank/paper_window.h"
#include "bank/question_bank.h"
#include "bank/record_set.h"
#include "exam/exam_state.h"
#include "tools/seed_option.h"

namespace tools {
namespace {

constexpr const char* kUsage = "usage: exam-bank paper BANK_DIR [--seeds A,B,C] [--query]";

struct PaperOptions {
  std::string bankFolder;
  std::vector<double> seeds;  // empty: drawn from the clock as the program does
  bool printQuery = false;
};

// Held back until the paper is built: a bank that cannot be opened is then told once, with its path,
// instead of once per query that ran on the closed connection.
class ConsoleErrorReporter final : public bank::ErrorReporter {
 public:
  void showDatabaseError(const std::string& description) override { descriptions_.push_back(description); }
  void print() const {
    for (const std::string& d : descriptions_) std::cerr << "exam-bank paper: database error: " << d << '\n';
  }

 private:
  std::vector<std::string> descriptions_;
};

class NoWindow final : public bank::PaperWindow {
 public:
  void setWindowCaption(const std::string&) override {}
  void setWindowHeight(int) override {}
  void setCardFrameHeight(int) override {}
};

// Keeps the seeds buildPaper draws, so that --query can show the query it sent.
class RecordingSeedSource final : public bank::SeedSource {
 public:
  explicit RecordingSeedSource(bank::SeedSource& inner) : inner_(inner) {}
  double paperSeed() override { return drawn_.emplace_back(inner_.paperSeed()); }
  bank::PaperSeeds lastSeeds() const {
    const std::size_t n = drawn_.size();
    return {drawn_[n - 3], drawn_[n - 2], drawn_[n - 1]};
  }

 private:
  bank::SeedSource& inner_;
  std::vector<double> drawn_;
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

void printPaper(bank::RecordSet& paper) {
  const std::int32_t count = paper.recordCount();
  for (std::int32_t position = 0; position < count; ++position) {
    paper.moveTo(position);
    std::int32_t id = 0;
    std::int32_t type = 0;
    std::int32_t answer = 0;
    paper.readInteger("id", id);
    paper.readInteger("type", type);
    paper.readInteger("answer", answer);
    std::cout << position + 1 << '\t' << id << '\t' << type << '\t' << answer << '\t'
              << oneLine(paper.readText("title")) << '\n';
  }
}

int drawPaper(const PaperOptions& options) {
  bank::SystemClock clock;
  bank::ClockSeedSource clockSeeds(clock);
  std::optional<bank::FixedSeedSource> fixedSeeds;
  if (!options.seeds.empty()) fixedSeeds.emplace(options.seeds);
  RecordingSeedSource seeds(fixedSeeds ? static_cast<bank::SeedSource&>(*fixedSeeds) : clockSeeds);

  ConsoleErrorReporter reporter;
  NoWindow window;
  bank::Connection connection;
  bank::RecordSet recordSet(reporter);
  exam::Exam exam;
  bank::PaperBuilder builder(connection, recordSet, window, clock, seeds, options.bankFolder,
                             exam::paperState(exam));
  builder.buildPaper();

  if (!connection.isOpen()) {
    std::cerr << "exam-bank paper: cannot open the bank " << bank::bankPath(options.bankFolder)
              << ": " << connection.lastError() << '\n';
    return 1;
  }
  reporter.print();
  if (exam.subjectCode == 0) {
    std::cerr << "exam-bank paper: the bank draws no paper: config's ksmode is \""
              << recordSet.readText("ksmode") << "\", not \"km1\" or \"km4\"\n";
    return 1;
  }
  const auto subject = static_cast<bank::Subject>(exam.subjectCode);
  if (options.printQuery) {
    std::cout << bank::paperQuery(subject, seeds.lastSeeds()) << '\n';
    return 0;
  }
  if (recordSet.recordCount() < 0) {
    std::cerr << "exam-bank paper: the paper query failed\n";
    return 1;
  }
  printPaper(recordSet);
  return 0;
}

}  // namespace

int runPaperCommand(int argc, char** argv) {
  const auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) return 2;
  return drawPaper(*options);
}

}  // namespace tools
