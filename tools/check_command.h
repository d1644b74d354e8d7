#pragma once

#include "tools/subcommand.h"

namespace tools {

// exam-bank check BANK_DIR [--json]: every problem of a bank, one a line.
extern const Subcommand kCheckCommand;

}  // namespace tools
