#pragma once

#include "tools/subcommand.h"

namespace tools {

// exam-bank dump BANK.mdb OUT_DIR [--force]: every table of a bank as NAME.csv, in the form
// exam-bank build reads.
extern const Subcommand kDumpCommand;

}  // namespace tools
