#pragma once
// The --seeds A,B,C option of the subcommands that draw a paper.

#include <string_view>
#include <vector>

#include "tools/subcommand.h"

namespace tools {

// Takes the value of --seeds into `seeds`, or says on standard error what is wrong with it and
// refuses the option.
OptionUse takeSeeds(std::string_view subcommand, const OptionValue& value, std::vector<double>& seeds);

}  // namespace tools
