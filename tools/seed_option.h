#pragma once
// The --seeds A,B,C option of the subcommands that draw a paper.

#include <string>
#include <string_view>
#include <vector>

#include "bank/paper.h"
#include "tools/subcommand.h"

namespace tools {

// Takes the value of --seeds into `seeds`, or says on standard error what is wrong with it and
// refuses the option.
OptionUse takeSeeds(std::string_view subcommand, const OptionValue& value, std::vector<double>& seeds);

// The paper the bank in bankFolder draws from `seeds`, or from the clock as the exam does when
// there are none.
bank::DrawResult drawPaperWithSeeds(const std::string& bankFolder, const std::vector<double>& seeds);

}  // namespace tools
