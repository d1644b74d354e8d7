#include "tools/seed_option.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <optional>

#include "bank/clock.h"
#include "bank/bank_source.h"
#include "bank/paper_draw.h"
#include "bank/paper_seed.h"

namespace tools {
namespace {

std::optional<double> parseSeed(std::string_view text) {
  double seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error != std::errc() || end != text.data() + text.size() || !(seed > 0 && seed <= 1)) {
    return std::nullopt;
  }
  return seed;
}

constexpr const char* kSeedsProblem =
    "--seeds needs three decimal numbers in (0, 1], separated by commas (e.g. --seeds 0.1234567,0.7654321,0.5)";

// Three decimal numbers in (0, 1] separated by commas, or nothing when the text is not that.
std::optional<std::vector<double>> parseSeeds(std::string_view list) {
  std::vector<double> seeds;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    const auto seed = parseSeed(list.substr(start, end - start));
    if (!seed) return std::nullopt;
    seeds.push_back(*seed);
    start = end + 1;
  }
  if (seeds.size() != 3) return std::nullopt;
  return seeds;
}

}  // namespace

OptionUse takeSeeds(std::string_view subcommand, const OptionValue& value, std::vector<double>& seeds) {
  const char* list = value();
  const auto parsed = list ? parseSeeds(list) : std::nullopt;
  if (!parsed) {
    std::cerr << "exam-bank " << subcommand << ": " << kSeedsProblem << '\n';
    return OptionUse::Refused;
  }
  seeds = *parsed;
  return OptionUse::Taken;
}

bank::DrawResult drawPaperWithSeeds(const std::string& bankFolder, const std::vector<double>& seeds) {
  bank::BankSource source;
  if (!seeds.empty()) {
    bank::FixedSeedSource fixed(seeds);
    return bank::drawPaper(source, bankFolder, fixed);
  }
  bank::SystemClock clock;
  bank::ClockSeedSource fromClock(clock);
  return bank::drawPaper(source, bankFolder, fromClock);
}

}  // namespace tools
