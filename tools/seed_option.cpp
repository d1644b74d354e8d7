/*
 * Reads the value of --seeds into a list of numbers, and draws a paper from a bank folder. The
 * paper comes from those seeds through a fixed source or, when the list is empty, from seeds taken
 * from the system clock as the exam takes them.
 */
#include "tools/seed_option.h"

#include <iostream>

#include "bank/bank_source.h"
#include "bank/paper_draw.h"
#include "bank/paper_seed.h"
#include "bank/paper_seed_list.h"
#include "exam/clock.h"
#include "exam/clock_seed_source.h"

namespace tools {

OptionUse takeSeeds(std::string_view subcommand, const OptionValue& value, std::vector<double>& seeds) {
  const char* list = value();
  // A value missing because the option ended the line and a list that does not parse are refused
  // alike, with the same message.
  const auto parsed = list ? bank::parseSeedList(list) : std::nullopt;
  if (!parsed) {
    std::cerr << "exam-bank " << subcommand << ": " << bank::kSeedListProblem << '\n';
    return OptionUse::Refused;
  }
  seeds = *parsed;
  return OptionUse::Taken;
}

bank::DrawResult drawPaperWithSeeds(const std::string& bankFolder, const std::vector<double>& seeds) {
  bank::BankSource source;
  // An empty list falls back to the clock rather than drawing from no seeds.
  if (!seeds.empty()) {
    bank::FixedSeedSource fixed(seeds);
    return bank::drawPaper(source, bankFolder, fixed);
  }
  exam::SystemClock clock;
  exam::ClockSeedSource fromClock(clock);
  return bank::drawPaper(source, bankFolder, fromClock);
}

}  // namespace tools
