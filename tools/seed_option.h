#pragma once
// The --seeds A,B,C option of the subcommands that draw a paper.

#include <optional>
#include <string_view>
#include <vector>

#include "tools/subcommand.h"

namespace tools {

// Three decimal numbers in (0, 1] separated by commas, or nothing when the text is not that.
std::optional<std::vector<double>> parseSeeds(std::string_view list);

inline constexpr const char* kSeedsProblem =
    "--seeds needs three decimal numbers in (0, 1], separated by commas (e.g. --seeds 0.1234567,0.7654321,0.5)";

// Takes the value of --seeds into `seeds`, or says on standard error what is wrong with it and
// refuses the option.
OptionUse takeSeeds(std::string_view subcommand, const OptionValue& value, std::vector<double>& seeds);

}  // namespace tools
