/*
 * Splits a comma list and accepts it only when it holds exactly three seeds in (0, 1].
 */
#include "bank/paper_seed_list.h"

#include <algorithm>
#include <charconv>

namespace bank {
namespace {

std::optional<double> parseSeed(std::string_view text) {
  double seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  // from_chars must consume the whole field, so blanks, empty fields or trailing text refuse the
  // list; NaN fails the range test.
  if (error != std::errc() || end != text.data() + text.size() || !(seed > 0 && seed <= 1)) {
    return std::nullopt;
  }
  return seed;
}

}  // namespace

std::optional<std::vector<double>> parseSeedList(std::string_view list) {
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

}  // namespace bank
